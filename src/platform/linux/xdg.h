#pragma once

#include "base/path.h"
#include "base/result.h"

namespace quenlix::platform {

/// $XDG_CONFIG_HOME, or its default.
Result<fs::path> config_folder();

}  // namespace quenlix::platform
