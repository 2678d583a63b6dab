#pragma once

#include "base/result.h"
#include "managers/model/model_store.h"

namespace quenlix {

/// Deletes what the model has in the models folder and in the Hugging Face cache. Nothing there is not an error.
Result<void> delete_model_files(const ModelStore& store, const ModelInfo& model);

}  // namespace quenlix
