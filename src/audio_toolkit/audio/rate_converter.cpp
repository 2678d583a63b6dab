#include "audio_toolkit/audio/rate_converter.h"

#include <cmath>
#include <numbers>
#include <numeric>

namespace quenlix {
namespace {

/// At 16 kHz this makes the filter's edge 500 Hz wide and its delay 8 ms.
constexpr std::size_t kShortestOutputBlock = 256;

/// The shortest block that lasts a whole number of samples at both rates, doubled until it is long enough.
std::size_t input_block_for(std::uint32_t input_rate, std::uint32_t output_rate) {
    std::size_t block = 2 * input_rate / std::gcd(input_rate, output_rate);
    while (block * output_rate / input_rate < kShortestOutputBlock) block *= 2;
    return block;
}

/// A sinc of `block` + 1 taps under a Blackman-Harris window, in twice `block` samples, whose stop band (-92 dB)
/// begins at bin `stop_bin` of the transform of that size.
std::vector<float> low_pass_taps(std::size_t block, std::size_t stop_bin) {
    constexpr double kPi = std::numbers::pi;
    constexpr double kHalfEdgeBins = 8;
    const auto length = static_cast<double>(block);
    const double cutoff = (static_cast<double>(stop_bin) - kHalfEdgeBins) / length;

    std::vector<float> taps(2 * block);
    for (std::size_t index = 0; index <= block; ++index) {
        const double offset = static_cast<double>(index) - length / 2;
        const double phase = 2 * kPi * offset / length;
        const double window =
            0.35875 + 0.48829 * std::cos(phase) + 0.14128 * std::cos(2 * phase) + 0.01168 * std::cos(3 * phase);
        const double sinc = offset == 0 ? cutoff : std::sin(kPi * cutoff * offset) / (kPi * offset);
        taps[index] = static_cast<float>(window * sinc);
    }
    return taps;
}

}  // namespace

RateConverter::RateConverter(std::uint32_t input_rate, std::uint32_t output_rate)
    : input_block_(input_block_for(input_rate, output_rate)),
      output_block_(input_block_ * output_rate / input_rate),
      blocks_(input_block_),
      input_fft_(2 * input_block_),
      output_fft_(2 * output_block_),
      padded_input_(2 * input_block_),
      filter_(input_fft_.bins()),
      spectrum_(std::max(input_fft_.bins(), output_fft_.bins())),
      filtered_(2 * output_block_),
      overlap_(output_block_) {
    const std::size_t shared_bins = std::min(input_block_, output_block_);
    input_fft_.forward(low_pass_taps(input_block_, shared_bins), filter_);
    filter_.resize(shared_bins);
    // Scaling the filter once saves normalising every pair of transforms.
    for (std::complex<float>& bin : filter_) bin /= static_cast<float>(padded_input_.size());
}

std::span<const float> RateConverter::process(std::span<const float> input) {
    output_.clear();
    blocks_.push(input, [this](std::span<const float> block) { convert_block(block); });
    return output_;
}

void RateConverter::convert_block(std::span<const float> block) {
    std::ranges::copy(block, padded_input_.begin());
    input_fft_.forward(padded_input_, spectrum_);
    const auto filtered_end = std::ranges::transform(filter_, spectrum_, spectrum_.begin(), std::multiplies()).out;
    std::fill(filtered_end, spectrum_.end(), 0.0F);
    output_fft_.inverse(spectrum_, filtered_);

    std::ranges::transform(overlap_, filtered_, std::back_inserter(output_), std::plus());
    std::ranges::copy(std::span(filtered_).last(output_block_), overlap_.begin());
}

void RateConverter::reset() {
    blocks_.reset();
    std::ranges::fill(overlap_, 0.0F);
}

}  // namespace quenlix
