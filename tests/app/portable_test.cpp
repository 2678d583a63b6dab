/*
 * Checks when a folder counts as a portable installation, using real files in a temporary folder
 * for each case. The lookup also writes: it can create the data folder and rewrite the marker, so
 * both are inspected after the call.
 */
#include "app/portable.h"

#include <gtest/gtest.h>

#include "base/file.h"
#include "support/places.h"
#include "support/results.h"

namespace quenlix::testing {
namespace {

TEST(Portable, TheMarkerAndTheDataFolderDecide) {
    // Surrounding text or space does not spoil a recognised marker. An empty one, or one behind a
    // byte order mark, counts here beside an existing data folder and is then rewritten. Without a
    // marker file the folder alone is not enough.
    const struct {
        std::optional<std::string> marker;
        bool has_data;
        bool portable;
        std::string marker_afterwards;
    } cases[] = {
        {" Quenlix Portable Mode and more\n", false, true, " Quenlix Portable Mode and more\n"},
        {"Lumbo Portable Mode", false, true, "Lumbo Portable Mode"},
        {"", true, true, "Quenlix Portable Mode"},
        {"\uFEFFQuenlix Portable Mode", true, true, "Quenlix Portable Mode"},
        {"quenlix portable mode", false, false, "quenlix portable mode"},
        {std::nullopt, true, false, "(none)"},
    };
    for (const auto& [marker, has_data, portable, marker_afterwards] : cases) {
        SCOPED_TRACE(marker.value_or("(none)"));
        const TemporaryFolder folder;
        if (marker) folder.write("portable", *marker);
        if (has_data) must(create_folders(folder / "Data"));

        EXPECT_EQ(portable_data_dir(folder.path()), portable ? std::optional(folder / "Data") : std::nullopt);
        EXPECT_EQ(is_folder(folder / "Data"), portable || has_data);
        EXPECT_EQ(read_file(folder / "portable").value_or("(none)"), marker_afterwards);
    }
}

}  // namespace
}  // namespace quenlix::testing
