#pragma once

#include "base/result.h"
#include "managers/model/download/download.h"
#include "managers/model/model_store.h"

namespace quenlix {

/// Turns the archive in the model's partial file into the model's folder, which appears whole or not at all.
/// The archive is kept only after a failure that was not in unpacking it. This cannot be cancelled.
Result<void> extract_model_archive(const Download& download, const ModelFiles& files);

}  // namespace quenlix
