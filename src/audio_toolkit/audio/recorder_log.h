#pragma once

#include "base/log.h"

namespace quenlix {

/// The recorder's parts log as one.
inline constexpr Logger kRecorderLog{"quenlix_lib::audio_toolkit::audio::recorder"};

}  // namespace quenlix
