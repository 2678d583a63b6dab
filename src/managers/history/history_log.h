/*
 * Gives the history code one shared logger, under one name.
 */
#pragma once

#include "base/log.h"

namespace quenlix {

inline constexpr Logger kHistoryLog{"quenlix_lib::managers::history"};

}  // namespace quenlix
