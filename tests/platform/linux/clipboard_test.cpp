#include "platform/clipboard.h"

#include <gtest/gtest.h>

#include "base/file.h"
#include "base/guarded.h"
#include "base/json.h"
#include "support/eventually.h"
#include "support/places.h"
#include "support/platform/linux/child_process.h"
#include "support/results.h"

namespace quenlix::testing {
namespace {

using platform::Reader;

std::string read_by_another_application() {
    return output_of({"xclip", "-out", "-selection", "clipboard"});
}

// A bare X server starts with the focus following the pointer, which tells nothing of who reads.
TEST(ClipboardOwner, TellsTheReadsOfTheFocusedApplicationFromThoseOfOthers) {
    const VirtualDisplay display;
    const TemporaryFolder folder;
    const auto clipboard = must(platform::create_clipboard());
    const auto owner = must(clipboard->create_owner(platform::PasteSelections::Clipboard));
    Guarded<std::vector<Reader>> readers;
    must(owner->publish("hi", [&](Reader reader) { readers.lock()->push_back(reader); }));
    const auto take_readers = [&] { return std::exchange(*readers.lock(), {}); };

    owner->take_focus_as_target();
    EXPECT_EQ(read_by_another_application(), "hi");
    EXPECT_EQ(take_readers(), std::vector{Reader::Unknown});

    const ChildProcess editor({build_dir() / "test-bin/test_editor", folder / "report"});
    const auto report = [&] { return parse_json(read_file(folder / "report").value_or("{}")).value_or(Json{}); };
    ASSERT_TRUE(eventually([&] { return report().value("focused", false); }));
    owner->take_focus_as_target();
    output_of({"xdotool", "key", "ctrl+v"});
    ASSERT_TRUE(eventually([&] { return report().value("text", "") == "hi"; }));
    const std::vector readers_while_pasting = take_readers();
    EXPECT_FALSE(readers_while_pasting.empty());
    EXPECT_TRUE(
        std::ranges::all_of(readers_while_pasting, [](Reader each) { return each == Reader::FocusedApplication; }));

    EXPECT_EQ(read_by_another_application(), "hi");
    EXPECT_EQ(take_readers(), std::vector{Reader::OtherApplication});
}

}  // namespace
}  // namespace quenlix::testing
