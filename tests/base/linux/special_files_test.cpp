#include <gmock/gmock.h>

#include "base/file.h"
#include "support/places.h"
#include "support/platform/linux/lone_pipe.h"
#include "support/results.h"

namespace quenlix::testing {
namespace {

using ::testing::HasSubstr;

TEST(File, WholeFileReadsRefuseWhatMightNeverEnd) {
    const TemporaryFolder folder;
    const LonePipe pipe(folder / "pipe");
    // A pipe with no writer would block the open itself, and /dev/zero the read.
    pipe.within_time_limit([&] {
        for (const fs::path& path : {pipe.path(), fs::path("/dev/zero"), folder.path()}) {
            EXPECT_EQ(read_file(path, 1024).error(), "not a regular file") << path;
            EXPECT_FALSE(File::open(path, OpenMode::Read)) << path;
        }
    });

    const fs::path file = folder.write("large", std::string(100'000, 'x'));
    EXPECT_THAT(read_file(file, 99'999).error(), HasSubstr("larger than 99999 bytes"));
    EXPECT_EQ(must(read_file(file, 100'000)).size(), 100'000);
}

TEST(File, AtomicWriteReplacesWhatAChainOfLinksLeadsTo) {
    const TemporaryFolder folder;
    const fs::path target = folder.write("real/settings.json", "old");
    fs::create_symlink("real/settings.json", folder / "middle");
    fs::create_symlink(folder / "middle", folder / "link");
    must(write_file_atomically(folder / "link", "new"));
    EXPECT_TRUE(fs::is_symlink(folder / "link"));
    EXPECT_TRUE(fs::is_symlink(folder / "middle"));
    EXPECT_EQ(must(read_file(target)), "new");

    // A dangling link is written through too, and a loop of links is replaced as a plain name would be.
    fs::create_symlink("absent.json", folder / "dangling");
    must(write_file_atomically(folder / "dangling", "made"));
    EXPECT_EQ(must(read_file(folder / "absent.json")), "made");
    fs::create_symlink("loop", folder / "loop");
    must(write_file_atomically(folder / "loop", "plain"));
    EXPECT_EQ(must(read_file(folder / "loop")), "plain");
}

}  // namespace
}  // namespace quenlix::testing
