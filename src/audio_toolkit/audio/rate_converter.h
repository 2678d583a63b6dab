#pragma once

#include <cstdint>

#include "audio_toolkit/audio/block_cutter.h"
#include "audio_toolkit/audio/real_fft.h"

namespace quenlix {

/// Changes the sample rate of a mono stream. Each block is low-pass filtered in the frequency domain, and transformed
/// back at the length that it has at the new rate (overlap-add).
class RateConverter {
public:
    /// Both rates must be above zero.
    RateConverter(std::uint32_t input_rate, std::uint32_t output_rate);

    /// Returns the output that has become complete, which may be none. Valid until the next call.
    std::span<const float> process(std::span<const float> input);

    /// By how many samples the output lags.
    std::size_t output_delay() const { return output_block_ / 2; }

    void reset();

private:
    void convert_block(std::span<const float> block);

    std::size_t input_block_;
    std::size_t output_block_;
    BlockCutter blocks_;
    RealFft input_fft_;
    RealFft output_fft_;
    std::vector<float> padded_input_;
    std::vector<std::complex<float>> filter_;
    std::vector<std::complex<float>> spectrum_;
    std::vector<float> filtered_;
    std::vector<float> overlap_;
    std::vector<float> output_;
};

}  // namespace quenlix
