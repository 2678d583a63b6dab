#pragma once

#include "base/path.h"
#include "base/result.h"

namespace quenlix {

/// Copies the shipped model into the models folder, and moves an old GigaAM file into the folder layout.
/// Each result gets its name last, so that an interrupted migration is taken up again at the next start.
Result<void> migrate_models(const fs::path& resource_dir, const fs::path& models_dir);

}  // namespace quenlix
