#include "platform/clipboard.h"

#include <gtest/gtest.h>

#include "base/file.h"
#include "base/guarded.h"
#include "base/json.h"
#include "platform/linux/x11/selection_reader.h"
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

/// A window of this process that has the keyboard focus, made through a connection of its own.
void focus_a_window(const platform::x11::Connection& connection) {
    const xcb_window_t window = xcb_generate_id(connection.get());
    xcb_create_window(connection.get(), XCB_COPY_FROM_PARENT, window, connection.root(), 0, 0, 10, 10, 0,
                      XCB_WINDOW_CLASS_INPUT_OUTPUT, XCB_COPY_FROM_PARENT, 0, nullptr);
    xcb_map_window(connection.get(), window);
    xcb_set_input_focus(connection.get(), XCB_INPUT_FOCUS_PARENT, window, XCB_CURRENT_TIME);
    EXPECT_TRUE(eventually([&] { return connection.input_focus() == window; }));
}

// Another connection of the process whose window has the focus reads for it, as Wine's desktop process reads for the
// programs of its prefix.
TEST(ClipboardOwner, TakesAReadThroughAnotherConnectionOfTheFocusedProcessForItsOwn) {
    const VirtualDisplay display;
    const auto clipboard = must(platform::create_clipboard());
    const auto owner = must(clipboard->create_owner(platform::PasteSelections::Clipboard));
    Guarded<std::vector<Reader>> readers;
    must(owner->publish("hi", [&](Reader reader) { readers.lock()->push_back(reader); }));
    const auto window_connection = must(platform::x11::Connection::open());
    focus_a_window(window_connection);
    owner->take_focus_as_target();

    auto reader = must(platform::x11::SelectionReader::open("CLIPBOARD"));
    EXPECT_EQ(reader.read("UTF8_STRING").value_or(platform::x11::Property{}).bytes, "hi");
    EXPECT_EQ(std::exchange(*readers.lock(), {}), std::vector{Reader::FocusedApplication});
    EXPECT_EQ(read_by_another_application(), "hi");
    EXPECT_EQ(std::exchange(*readers.lock(), {}), std::vector{Reader::OtherApplication});
}

std::string primary_selection() {
    return output_of({"sh", "-c", "xclip -out -selection primary 2>/dev/null"});
}

/// Another application, which holds the primary selection until something else takes it.
std::unique_ptr<ChildProcess> select(const TemporaryFolder& folder, const std::string& text) {
    if (text.empty()) return nullptr;
    auto selecting = std::make_unique<ChildProcess>(std::vector<std::string>{
        "sh", "-c", "exec xclip -quiet -selection primary \"$0\" >/dev/null 2>&1", folder.write(text, text)});
    EXPECT_TRUE(eventually([&] { return primary_selection() == text; }));
    return selecting;
}

TEST(ClipboardOwner, GivesThePrimarySelectionBackUnlessAnotherApplicationHasTakenIt) {
    using enum platform::PasteSelections;
    const std::tuple<platform::PasteSelections, std::string, std::string, std::string, std::string> cases[] = {
        // Selections, what the primary selection held, what was selected during the paste, during, after.
        {Clipboard, "old", "", "old", "old"},
        {ClipboardAndPrimary, "", "", "hi", ""},
        {ClipboardAndPrimary, "old", "", "hi", "old"},
        {ClipboardAndPrimary, "old", "new", "new", "new"},
    };
    const VirtualDisplay display;
    const TemporaryFolder folder;
    const auto clipboard = must(platform::create_clipboard());
    for (const auto& [selections, before, selected, during, after] : cases) {
        const auto selecting_before = select(folder, before);
        const auto owner = must(clipboard->create_owner(selections));
        must(owner->publish("hi", [](Reader) {}));
        const auto selecting_during = select(folder, selected);
        EXPECT_EQ(primary_selection(), during);
        owner->restore_primary();
        EXPECT_EQ(primary_selection(), after) << before << " " << selected;
    }
}

}  // namespace
}  // namespace quenlix::testing
