#include "managers/model/download/verification.h"

#include <future>
#include <vector>

#include "base/crypto.h"
#include "base/file.h"
#include "managers/model/model_log.h"

namespace quenlix {
namespace {

constexpr std::size_t kBlockSize = 64 << 10;

Result<std::string> sha256_of(const fs::path& path) {
    ASSIGN_OR_RETURN(auto file, File::open(path, OpenMode::Read));
    Sha256 hash;
    std::vector<char> block(kBlockSize);
    while (true) {
        ASSIGN_OR_RETURN(const auto count, file.read(block));
        if (count == 0) return hash.finish();
        hash.update({block.data(), count});
    }
}

Result<void> check_file(const std::string& model_id, const fs::path& file, const std::optional<std::string>& expected) {
    const auto unverifiable = [&](const std::string& error) {
        return fail("Failed to verify download for model {}: {}. Please retry.", model_id, error);
    };

    // The disk catches up while the processor hashes.
    auto syncing = std::async(std::launch::async, sync_download, file);
    if (expected) {
        const auto actual = sha256_of(file);
        if (!actual) return unverifiable(actual.error());
        if (*actual != *expected) {
            kModelLog.warn("SHA256 mismatch for model {}: expected {}, got {}", model_id, *expected, *actual);
            return fail("Download verification failed for model {}: file is corrupt. Please retry.", model_id);
        }
        kModelLog.info("SHA256 verified for model {}", model_id);
    }
    if (const auto synced = syncing.get(); !synced) return unverifiable(synced.error());
    return {};
}

}  // namespace

Result<void> verify_download_sha256(const Download& download, const fs::path& file,
                                    const std::optional<std::string>& expected) {
    download.announce("model-verification-started");
    auto checked = check_file(download.model_id, file, expected);
    if (checked) {
        download.announce("model-verification-completed");
    } else {
        (void)remove_path(file);
    }
    return checked;
}

Result<void> sync_download(const fs::path& file) {
    ASSIGN_OR_RETURN(auto opened, File::open(file, OpenMode::Update));
    return opened.sync();
}

}  // namespace quenlix
