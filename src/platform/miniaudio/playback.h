#pragma once

#include <stop_token>

#include "platform/miniaudio/library.h"
#include "platform/sound.h"

namespace quenlix::platform::miniaudio {

/// Blocks until the sound has ended. A null `id` is the default device.
Result<void> play_sound(const ma_device_id* id, const Sound& sound, std::stop_token stop);

}  // namespace quenlix::platform::miniaudio
