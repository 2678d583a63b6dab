#pragma once

#include <optional>

#include "base/result.h"
#include "shell/app_paths.h"

namespace quenlix {

/// The "Data" folder beside the program when a marker file there asks for portable mode. Creates the folder and
/// upgrades an old marker; any trouble means that portable mode is off.
std::optional<fs::path> portable_data_dir(const fs::path& program_dir);

/// Settles portable mode and with it all folders. May set HF_HOME, so it must run before a second thread exists.
Result<AppPaths> resolve_app_paths();

}  // namespace quenlix
