#include "download/download_fixture.h"

namespace quenlix::testing {
namespace {

using FullDisk = DownloadFixture;

TEST_F(FullDisk, FailsTheDownloadEvenInItsLastBufferedBytes) {
    start();
    fs::create_symlink("/dev/full", folder / "models/ggml-small.bin.partial");
    for (const std::size_t size : {10, 1'000'000}) {
        serve_file(std::string(size, 'x'));
        EXPECT_EQ(download("small"), "No space left on device");
        EXPECT_EQ(events.names().back(), "model-download-failed");
        EXPECT_FALSE(info("small").is_downloaded || info("small").is_downloading);
    }
}

}  // namespace
}  // namespace quenlix::testing
