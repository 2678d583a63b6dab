#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <span>
#include <vector>

namespace quenlix {

/// Audio passes between subsystems as mono floats at this rate, nominally in [-1, 1].
inline constexpr std::uint32_t kSampleRate = 16000;
using Samples = std::vector<float>;

/// The loudness of 16 frequency bands, lowest first, each from 0 to 1.
using BandLevels = std::array<float, 16>;

/// What of the microphone's audio enters a recording.
enum class VadMode {
    Off,           ///< Everything.
    Normal,        ///< Speech, with a short margin around it.
    LongHangover,  ///< Speech and the longer pauses in it, which a streaming model needs to commit its words.
};

/// Both are optional, run on the microphone's worker thread, and must return promptly.
struct RecorderCallbacks {
    std::function<void(const BandLevels&)> level_callback;
    /// Sees exactly the samples that enter the recording, in order.
    std::function<void(std::span<const float>)> sample_sink;
};

}  // namespace quenlix
