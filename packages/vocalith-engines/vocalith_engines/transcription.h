#pragma once

#include <optional>
#include <span>
#include <string>
#include <vector>

// Every engine is a movable value made by `load(folder)`. Its `transcribe` keeps nothing from call to call, serves one
// caller at a time, and leaves the engine usable when it fails.

namespace vocalith_engines {

constexpr int kSampleRate = 16000;

/// A whole recording: mono, at `kSampleRate`, from -1 to 1.
using Samples = std::span<const float>;

inline float duration_in_seconds(Samples samples) {
    return static_cast<float>(samples.size()) / kSampleRate;
}

/// Times are seconds from the start of the recording.
struct TranscriptionSegment {
    float start;
    float end;
    std::string text;
};

struct TranscriptionResult {
    std::string text;
    std::optional<std::vector<TranscriptionSegment>> segments;
};

}  // namespace vocalith_engines
