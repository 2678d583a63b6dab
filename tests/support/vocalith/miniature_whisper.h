#pragma once

#include <cmath>
#include <string>
#include <vector>

#include "support/places.h"

// The models that miniature_whisper.py writes and describes.

namespace quenlix::testing {

inline constexpr const char* kMiniatureSentence = "The quick brown fox jumps over the lazy dog.";

inline fs::path miniature_whisper(const std::string& name) {
    return build_dir() / "fixtures" / "whisper" / (name + ".bin");
}

/// Any sound will do for them.
inline std::vector<float> humming(double seconds) {
    std::vector<float> samples(static_cast<std::size_t>(seconds * 16000));
    for (std::size_t index = 0; index < samples.size(); ++index) samples[index] = 0.2f * std::sin(index * 0.1);
    return samples;
}

}  // namespace quenlix::testing
