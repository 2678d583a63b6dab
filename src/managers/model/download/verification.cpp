/*
 * Checks a finished download by hashing it, if a digest is expected, while another thread syncs it
 * to the disk. verify_download_sha256 wraps check_file in the events and deletes the file on an
 * error. Both halves look at the same stop token between blocks, and a stop comes back as the
 * outcome Cancelled, not as an error.
 */
#include "managers/model/download/verification.h"

#include <future>
#include <vector>

#include "base/crypto.h"
#include "base/file.h"
#include "managers/model/model_log.h"

namespace quenlix {
namespace {

constexpr std::size_t kHashBlock = 64 << 10;
/// Each waits for the disk, which may be slow, so a stop request is seen within a fraction of a second.
constexpr std::uint64_t kSyncBlock = 16 << 20;

/// None when abandoned.
Result<std::optional<std::string>> sha256_of(const fs::path& path, const std::stop_token& abandon) {
    ASSIGN_OR_RETURN(auto file, File::open(path, OpenMode::Read));
    Sha256 hash;
    std::vector<char> block(kHashBlock);
    while (!abandon.stop_requested()) {
        ASSIGN_OR_RETURN(const auto count, file.read(block));
        // A digest is returned only at the end of the file; a stop between blocks gives none,
        // never the digest of a part.
        if (count == 0) return hash.finish();
        hash.update({block.data(), count});
    }
    return std::nullopt;
}

Result<DownloadOutcome> check_file(const std::string& model_id, const fs::path& file,
                                   const std::optional<std::string>& expected, const std::stop_token& abandon) {
    const auto unverifiable = [&](const std::string& error) {
        return fail("Failed to verify download for model {}: {}. Please retry.", model_id, error);
    };

    // The disk catches up while the processor hashes.
    auto syncing = std::async(std::launch::async, sync_download, file, abandon);
    if (expected) {
        const auto actual = sha256_of(file, abandon);
        // Leaving early destroys `syncing`, and the destructor of a future from std::async waits
        // for its thread. The sync is therefore over before the caller deletes the file.
        if (!actual) return unverifiable(actual.error());
        if (!*actual) return DownloadOutcome::Cancelled;
        if (**actual != *expected) {
            kModelLog.warn("SHA256 mismatch for model {}: expected {}, got {}", model_id, *expected, **actual);
            return fail("Download verification failed for model {}: file is corrupt. Please retry.", model_id);
        }
        kModelLog.info("SHA256 verified for model {}", model_id);
    }
    const auto synced = syncing.get();
    if (!synced) return unverifiable(synced.error());
    return *synced;
}

}  // namespace

Result<DownloadOutcome> verify_download_sha256(const Download& download, const fs::path& file,
                                               const std::optional<std::string>& expected, std::stop_token abandon) {
    download.announce("model-verification-started");
    auto checked = check_file(download.model_id, file, expected, abandon);
    if (!checked) {
        (void)remove_path(file);
    } else if (*checked == DownloadOutcome::Completed) {
        download.announce("model-verification-completed");
    }
    return checked;
}

Result<DownloadOutcome> sync_download(const fs::path& file, std::stop_token abandon) {
    ASSIGN_OR_RETURN(const auto size, size_of_file(file));
    ASSIGN_OR_RETURN(auto opened, File::open(file, OpenMode::Update));
    // A file of 40 MiB is synced as 16, 16 and 8 MiB, with a look at the stop token before each.
    for (std::uint64_t offset = 0; offset < size; offset += kSyncBlock) {
        if (abandon.stop_requested()) return DownloadOutcome::Cancelled;
        RETURN_IF_ERROR(opened.sync_range(offset, std::min(kSyncBlock, size - offset)));
    }
    // Completed rests on this sync of the whole file, which is also the only one that an empty
    // file gets.
    RETURN_IF_ERROR(opened.sync());
    return DownloadOutcome::Completed;
}

}  // namespace quenlix
