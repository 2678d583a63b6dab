/*
 * Checks on Linux how downloads fail when there is no room, both while writing and before the
 * first byte. One test sends the partial file to a device that is always full, the other mounts
 * small disks for the models and the hub's cache.
 */
#include "download/download_fixture.h"
#include "support/platform/linux/small_disk.h"

namespace quenlix::testing {
namespace {

using FullDisk = DownloadFixture;

TEST_F(FullDisk, FailsTheDownloadEvenInItsLastBufferedBytes) {
    start();
    fs::create_symlink("/dev/full", folder / "models/ggml-small.bin.partial");
    // Ten bytes may fit into a write buffer and fail only when it is flushed at the end; a million
    // fail on the way.
    for (const std::size_t size : {10, 1'000'000}) {
        serve_file(std::string(size, 'x'));
        EXPECT_EQ(download("small"), "No space left on device");
        EXPECT_EQ(events.names().back(), "model-download-failed");
        EXPECT_FALSE(info("small").is_downloaded || info("small").is_downloading);
    }
}

TEST_F(FullDisk, RefusesAFileThatTheDiskCannotHoldBeforeItsFirstByte) {
    const SmallDisk models(folder / "models", "1m");
    const SmallDisk cache(folder / "hub", "1m");
    start();
    serve([](const ServedRequest&, Reply& reply) {
        reply.send_file(std::string(2 << 20, 'x'), {{"ETag", "tag"}, {"X-Repo-Commit", "c0ffee"}});
    });
    const std::string error = "Not enough disk space for the download: it needs 2.0 MB more, and 1.0 MB are free";
    EXPECT_EQ(download("small"), error);
    EXPECT_EQ(download(kDefaultModel),
              "Hugging Face download failed after 1 attempt(s): InsufficientStorage(" + error + ")");
    // One request for each download: a lack of space is not retried.
    EXPECT_EQ(server.requests().size(), 2);
    EXPECT_EQ(events.names().back(), "model-download-failed");
    EXPECT_EQ(size_of("models/ggml-small.bin.partial"), 0);
    EXPECT_EQ(info(kDefaultModel).partial_size, 0);
}

}  // namespace
}  // namespace quenlix::testing
