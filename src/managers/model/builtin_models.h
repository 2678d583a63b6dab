#pragma once

#include "base/distribution.h"
#include "managers/model/model_registry.h"

namespace quenlix {

/// The models that come from the distribution's own file server rather than from the catalog.
ModelRegistry builtin_models(const Distribution& distribution);

}  // namespace quenlix
