#pragma once

#include <optional>
#include <stop_token>
#include <string>

#include "base/path.h"
#include "base/result.h"
#include "managers/model/download/download.h"

namespace quenlix {

/// Makes sure that a finished file is on the disk and, if a digest is known, that it is the right one. A file that
/// fails is deleted. Without a stop request to `abandon` the check runs to its end; one ends it between two blocks
/// as cancelled, and leaves the file as it is.
Result<DownloadOutcome> verify_download_sha256(const Download& download, const fs::path& file,
                                               const std::optional<std::string>& expected,
                                               std::stop_token abandon = {});

/// The first half of that alone, without its events.
Result<DownloadOutcome> sync_download(const fs::path& file, std::stop_token abandon = {});

}  // namespace quenlix
