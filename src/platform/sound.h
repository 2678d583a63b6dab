#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

#include "base/result.h"

namespace quenlix::platform {

struct Sound {
    std::uint32_t sample_rate = 0;
    std::uint32_t channels = 0;
    /// Interleaved.
    std::vector<float> samples;
};

/// Recognises WAV, FLAC and MP3 by their content.
Result<Sound> decode_sound(std::string_view file_bytes);

}  // namespace quenlix::platform
