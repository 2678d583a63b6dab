#pragma once

#include "base/log.h"

namespace quenlix {

/// The recording manager's parts log as one.
inline constexpr Logger kAudioManagerLog{"quenlix_lib::managers::audio"};

}  // namespace quenlix
