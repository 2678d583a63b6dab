#pragma once

#include "base/file.h"

namespace quenlix {

/// Unpacks a gzip-compressed tar archive into an empty folder.
///
/// Only folders and regular files are ever created, so no entry can lead a later one outside. A link to a file of
/// the archive becomes a second name of that file. Any other link, and any name that would leave the folder, is
/// passed over with a warning.
Result<void> unpack_tar_gz(File archive, const fs::path& folder);

}  // namespace quenlix
