/*
 * Defines the loggers that the dictation sources write to.
 */
#pragma once

#include "base/log.h"

namespace quenlix {

inline constexpr Logger kActionsLog{"quenlix_lib::actions"};
inline constexpr Logger kCoordinatorLog{"quenlix_lib::transcription_coordinator"};

}  // namespace quenlix
