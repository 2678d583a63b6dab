#pragma once

#include <optional>

#include "audio_toolkit/audio/real_fft.h"
#include "audio_toolkit/audio/samples.h"

namespace quenlix {

/// The level meter of the recording overlay. It works at the device's own rate.
class AudioVisualizer {
public:
    explicit AudioVisualizer(std::uint32_t sample_rate);

    /// Gives levels whenever about 1/30 s has been gathered; the rest of that block is not analysed.
    std::optional<BandLevels> feed(std::span<const float> block);

    void reset() { buffer_.clear(); }

private:
    struct Band {
        std::size_t start_bin;
        std::size_t end_bin;
    };

    BandLevels analyse();
    float level_of(Band band) const;

    std::size_t fft_size_;
    RealFft fft_;
    std::vector<float> window_;
    std::array<Band, std::tuple_size_v<BandLevels>> bands_;
    std::vector<float> buffer_;
    std::vector<std::complex<float>> spectrum_;
};

}  // namespace quenlix
