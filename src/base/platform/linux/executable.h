#pragma once

#include "base/path.h"
#include "base/result.h"

namespace quenlix::os {

/// The running program's file. Asked once, because the link changes its text when an update replaces the file.
Result<fs::path> executable_path();

}  // namespace quenlix::os
