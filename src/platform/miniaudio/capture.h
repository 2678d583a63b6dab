#pragma once

#include "platform/audio_host.h"
#include "platform/miniaudio/library.h"

namespace quenlix::platform::miniaudio {

/// A null `id` is the default device, which the stream then follows when the user picks another.
Result<std::unique_ptr<InputStream>> open_capture(const ma_device_id* id, const InputConfig& config,
                                                  InputListener& listener);

}  // namespace quenlix::platform::miniaudio
