#pragma once

#include "base/log.h"

namespace quenlix {

/// The model store and its downloads log under one target.
inline constexpr Logger kModelLog{"quenlix_lib::managers::model"};

}  // namespace quenlix
