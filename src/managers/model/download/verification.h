#pragma once

#include <optional>
#include <string>

#include "base/path.h"
#include "base/result.h"
#include "managers/model/download/download.h"

namespace quenlix {

/// Makes sure that a finished file is on the disk and, if a digest is known, that it is the right one. A file that
/// fails is deleted. Once begun, the check cannot be cancelled.
Result<void> verify_download_sha256(const Download& download, const fs::path& file,
                                    const std::optional<std::string>& expected);

/// The first half of that alone, without its events.
Result<void> sync_download(const fs::path& file);

}  // namespace quenlix
