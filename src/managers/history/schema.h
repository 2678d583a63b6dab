#pragma once

#include "base/path.h"
#include "base/result.h"

namespace quenlix {

/// Creates the history database, or brings it up to the current schema. A failed migration leaves no step applied,
/// and a file of a newer schema is refused untouched.
Result<void> initialize_history_database(const fs::path& path);

}  // namespace quenlix
