/*
 * Serves one generated 1 GB file from a loopback server and times the downloader fetching it
 * against curl followed by sha256sum. The server's replies and the expected digest both come from
 * `produce`, so they agree without a stored copy of the file. The digest must exist before the
 * catalog and the distribution that carry it. Last comes the growth of this process's peak memory
 * over those downloads.
 */
#include <sys/resource.h>

#include "base/crypto.h"
#include "base/file.h"
#include "base/text.h"
#include "managers/model/download/model_downloader.h"
#include "support/compare.h"
#include "support/loopback_server.h"
#include "support/platform/linux/child_process.h"
#include "support/test_models.h"

namespace quenlix::testing {
namespace {

// Not a multiple of the 1 MiB block: the 954th piece of a whole pass holds only 707,072 bytes.
constexpr std::uint64_t kFileSize = 1'000'000'000;
constexpr double kAllowedMegabytes = 64;

/// Passes a stretch of the file to `consume`. The file is one block over and over, so that it needs no memory.
void produce(std::uint64_t first, std::uint64_t end, const std::function<bool(std::string_view)>& consume) {
    static const std::string block = random_bytes(1 << 20);
    while (first < end) {
        // `substr` cuts the piece at the block's end: from 1,048,000 to 2,000,000 the pieces are
        // 576 bytes, then 951,424.
        const auto piece = std::string_view(block).substr(first % block.size(), end - first);
        if (!consume(piece)) return;
        first += piece.size();
    }
}

void serve(const ServedRequest& request, Reply& reply) {
    const auto range = request.header("Range");
    // "bytes=0-99" gives "0" and "99", so 100 bytes. Without the header, or with an open end as in
    // "bytes=500-", the absent bounds fall back to the file's own.
    const auto bounds = range ? split(std::string_view(*range).substr(range->find('=') + 1), '-') : split("-", '-');
    const auto first = parse_integer<std::uint64_t>(bounds[0]).value_or(0);
    const auto last = parse_integer<std::uint64_t>(bounds[1]).value_or(kFileSize - 1);
    reply.send_head(range ? 206 : 200, {{"Content-Length", std::to_string(last - first + 1)},
                                        {"Content-Range", fmt::format("bytes {}-{}/{}", first, last, kFileSize)},
                                        {"ETag", "tag"},
                                        {"X-Repo-Commit", "commit"}});
    // A range includes its last byte, while `produce` stops before `end`.
    produce(first, last + 1, [&](std::string_view piece) { return reply.write(piece); });
}

std::string digest_of_file() {
    Sha256 hash;
    produce(0, kFileSize, [&](std::string_view piece) {
        hash.update(piece);
        return true;
    });
    return hash.finish();
}

double peak_megabytes() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    // Linux counts `ru_maxrss` in KiB, and as a high-water mark it never falls.
    return static_cast<double>(usage.ru_maxrss) / 1024;
}

void run() {
    const LoopbackServer server(serve);
    const std::string digest = digest_of_file();
    const Catalog catalog = must(Catalog::parse(fmt::format(
        R"({{"models": [{{"id": "org/name", "name": "", "description": "", "languages": [],
            "capabilities": {{"streaming": false, "translate": false, "lang_detect": false}},
            "files": [{{"filename": "model.gguf", "quant": "Q", "size_bytes": {}, "sha256": "{}"}}]}}]}})",
        kFileSize, digest)));
    TestModels models;
    models.distribution.model_server = server.url();
    models.distribution.model_digests["ggml-small.bin"] = digest;
    ModelDownloader downloader(models.start(RunMode::Interactive, catalog), models.distribution, models.events,
                               system_clock(), {}, server.url());

    const auto download = [&](const std::string& model_id) {
        // `model_id` is copied because the parameter is gone when the work runs. Deleting within
        // the work makes the next round fetch the file anew, and its time counts.
        return [&, model_id] {
            must(downloader.download_model(model_id));
            must(models.manager->delete_model(model_id));
        };
    };
    const auto with_tools = [&] {
        const fs::path file = models.folder / "baseline";
        output_of({"curl", "--silent", "--noproxy", "*", "--output", file, server.url("/file")});
        if (!output_of({"sha256sum", file}).starts_with(digest)) throw std::runtime_error("the baseline failed");
        must(remove_path(file));
    };

    // Read after the digest and the setup, so that only growth beyond them counts. RUSAGE_SELF
    // leaves out curl and sha256sum, which are processes of their own.
    const double memory_before = peak_megabytes();
    bench::compare({"Downloading and verifying 1 GB", "curl, sha256sum", 1.25}, download("small"), with_tools, 3);
    bench::compare({"The same in parallel ranges", "curl, sha256sum", 1.25}, download("org/name/model.gguf"),
                   with_tools, 3);
    bench::report({"Extra memory of those downloads", "the allowance", 1}, peak_megabytes() - memory_before,
                  kAllowedMegabytes, "MB");
}

}  // namespace
}  // namespace quenlix::testing

int main() {
    quenlix::testing::run();
}
