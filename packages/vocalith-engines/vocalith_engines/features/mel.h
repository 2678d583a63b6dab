#pragma once

#include <cstdint>
#include <optional>

#include "vocalith_engines/features/matrix.h"
#include "vocalith_engines/transcription.h"

namespace vocalith_engines {

enum class WindowKind {
    Hamming,  ///< Symmetric.
    Hann,     ///< Periodic.
};

struct MelConfig {
    std::uint32_t sample_rate = kSampleRate;
    Eigen::Index n_mels;
    /// In samples; both above 0.
    Eigen::Index frame_length;
    Eigen::Index hop_length;
    /// In Hz. The upper edge is half the sample rate when absent.
    float f_min = 0;
    std::optional<float> f_max;
    WindowKind window;
    /// With a coefficient the features are Kaldi's. Without, they are plain and the fields below are not read.
    std::optional<float> preemphasis;
    /// Whether frames that would run past the end are left out, instead of being filled with zeros.
    bool snip_edges = false;
    /// Whether the model expects samples from -1 to 1, instead of in the range of 16-bit integers.
    bool normalized_input = true;
};

/// Log-mel energies, of shape (frames, n_mels).
FeatureMatrix compute_mel_features(Samples samples, const MelConfig& config);

}  // namespace vocalith_engines
