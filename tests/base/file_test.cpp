/*
 * Exercises whole-file replacement, exclusive creation, partial syncing and path checks against
 * real files in a temporary folder, reading them back to see what reached them.
 */
#include "base/file.h"

#include <gmock/gmock.h>

#include "support/places.h"
#include "support/results.h"

namespace quenlix::testing {
namespace {

TEST(File, AtomicWriteReplacesTheFileAndLeavesNothingElse) {
    const TemporaryFolder folder;
    const fs::path file = folder.write("größe.json", "old");
    must(write_file_atomically(file, "new"));
    EXPECT_EQ(must(read_file(file)), "new");

    folder.write("taken/inside", "");
    // A folder with something in it cannot be replaced by a file, so this write has to fail.
    EXPECT_FALSE(write_file_atomically(folder / "taken", "text"));
    // The two entries are the JSON file and the folder \"taken\"; a third would be a temporary
    // file left by either write.
    EXPECT_EQ(std::distance(fs::directory_iterator(folder.path()), {}), 2);
}

TEST(File, CreateNewNeverOverwrites) {
    const TemporaryFolder folder;
    const fs::path file = folder.write("a.wav", "first");
    EXPECT_FALSE(File::open(file, OpenMode::CreateNew));
    EXPECT_EQ(must(read_file(file)), "first");
}

TEST(File, SyncsAPartAnywhereInTheFileWithWhatIsStillBuffered) {
    const TemporaryFolder folder;
    const fs::path path = folder.write("model.bin", std::string(300'000, 'a'));
    auto file = must(File::open(path, OpenMode::Update));
    must(file.seek(70'001));
    must(file.write("changed"));
    // Neither end of the part falls on a boundary of the system's pages or views.
    must(file.sync_range(70'001, 150'003));
    // This part ends exactly at the end of the file, 299,000 + 1,000 = 300,000.
    must(file.sync_range(299'000, 1'000));
    must(file.sync());
    // Nine bytes from 70,000 show the seven written ones with one untouched \"a\" on either side.
    EXPECT_EQ(must(read_file(path)).substr(70'000, 9), "achangeda");
}

TEST(Path, NothingOutsideAFolderCountsAsInside) {
    const TemporaryFolder folder;
    EXPECT_TRUE(is_inside(folder / "in", folder.write("in/deep/a", "")));
    // \"inner\" begins with the text \"in\", so comparing paths as plain strings would wrongly
    // match.
    EXPECT_FALSE(is_inside(folder / "in", folder.write("inner/a", "")));
    EXPECT_FALSE(is_inside(folder / "in", folder / "in/../inner/a"));
    for (const char* name : {"", ".", "..", "a/b", "a\\b", "C:a"}) EXPECT_FALSE(is_plain_file_name(name)) << name;
}

}  // namespace
}  // namespace quenlix::testing
