/*
 * Fixes the mel feature settings for two model families as compile-time constants; fields not
 * named here keep the defaults of MelConfig.
 */
#pragma once

#include "vocalith_engines/features/mel.h"

namespace vocalith_engines {

/// `normalized_input` is the model's to say.
constexpr MelConfig sense_voice_mel_config(bool normalized_input) {
    return {.n_mels = 80,
            .frame_length = 400,
            .hop_length = 160,
            .f_min = 20,
            .window = WindowKind::Hamming,
            .preemphasis = 0.97f,
            .snip_edges = true,
            .normalized_input = normalized_input};
}

// Frames of 320 samples advance by 160, so neighbours share half their samples.
constexpr MelConfig kGigaAmMelConfig{
    .n_mels = 64, .frame_length = 320, .hop_length = 160, .f_max = 8000, .window = WindowKind::Hann};

}  // namespace vocalith_engines
