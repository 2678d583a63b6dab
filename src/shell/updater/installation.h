#pragma once

#include <string_view>

#include "base/path.h"
#include "base/result.h"

namespace quenlix {

/// Replaces the executable's folder by the content of a tar.gz archive, which holds the new executable at its top.
/// What the old folder has and the archive has not is carried over. After an error the folder is as it was.
Result<void> replace_program_folder(const fs::path& executable, std::string_view archive);

/// Starts an installer program and does not wait for it.
Result<void> start_installer(std::string_view installer);

}  // namespace quenlix
