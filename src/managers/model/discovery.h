#pragma once

#include "base/result.h"
#include "managers/model/model_registry.h"
#include "managers/model/model_store.h"

// Discovery adds entries to a registry that nobody else can reach meanwhile, and never changes one.

namespace quenlix {

/// Adds the catalog files and the user's own ".gguf" and ".bin" files in the models folder. Fails only when the
/// folder exists and cannot be listed.
Result<void> discover_local_models(const ModelStore& store, ModelRegistry& registry);

/// Adds the catalog files and the other GGUF speech models in the Hugging Face cache.
void discover_hf_cache_models(const ModelStore& store, ModelRegistry& registry);

}  // namespace quenlix
