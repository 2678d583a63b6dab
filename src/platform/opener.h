#pragma once

#include <string>

#include "base/path.h"
#include "base/result.h"

namespace quenlix::platform {

/// These hand their argument to the user's default program for it, and do not wait. A missing path is an error.
Result<void> open_url(const std::string& url);
Result<void> open_path(const fs::path& path);

}  // namespace quenlix::platform
