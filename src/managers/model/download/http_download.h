#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "base/path.h"
#include "base/result.h"
#include "managers/model/download/download.h"

namespace quenlix {

/// A file on a server, and as much as is known of it beforehand.
struct RemoteFile {
    std::string url;
    std::optional<std::string> sha256;
    std::optional<std::uint64_t> size;
};

/// Fetches what `partial` still lacks of the file, and verifies the whole. After a cancellation or a failure the
/// partial file stays for the next try, unless the failure shows that its bytes cannot be trusted.
Result<DownloadOutcome> download_file_with_resume(const Download& download, const RemoteFile& remote,
                                                  const fs::path& partial);

}  // namespace quenlix
