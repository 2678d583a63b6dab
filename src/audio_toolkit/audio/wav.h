#pragma once

#include <cstdint>
#include <span>

#include "audio_toolkit/audio/samples.h"
#include "base/path.h"
#include "base/result.h"

namespace quenlix {

enum class WavSampleKind { Int, Float };

struct WavHeader {
    std::uint32_t sample_rate = 0;
    std::uint16_t channels = 0;
    std::uint16_t bits_per_sample = 0;
    WavSampleKind sample_kind = WavSampleKind::Int;
    /// As the header announces it, over all channels. The file may hold fewer.
    std::uint32_t sample_count = 0;
};

/// Writes a 16 kHz mono 16-bit file, replacing one that exists. Samples outside [-1, 1] are clipped.
Result<void> save_wav_file(const fs::path& path, std::span<const float> samples);

Result<WavHeader> read_wav_header(const fs::path& path);

/// Reads integer samples of at most 16 bits in file order, whatever the rate and the channel count.
Result<Samples> read_wav_samples(const fs::path& path);

}  // namespace quenlix
