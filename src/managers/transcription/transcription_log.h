#pragma once

#include <chrono>
#include <cstddef>
#include <cstdint>

#include "audio_toolkit/audio/samples.h"
#include "base/clock.h"
#include "base/log.h"

namespace quenlix::transcription {

inline constexpr Logger kLog{"quenlix_lib::managers::transcription"};

inline std::int64_t whole_milliseconds(Duration duration) {
    return std::chrono::duration_cast<std::chrono::milliseconds>(duration).count();
}

/// How long some work on 16 kHz audio took, in the figures that are reported.
struct Speed {
    Speed(std::size_t samples, Duration work)
        : audio_seconds(static_cast<double>(samples) / kSampleRate),
          work_seconds(std::chrono::duration<double>(work).count()),
          real_time_factor(work_seconds > 0 ? audio_seconds / work_seconds : 0) {}

    double audio_seconds;
    double work_seconds;
    double real_time_factor;
};

}  // namespace quenlix::transcription
