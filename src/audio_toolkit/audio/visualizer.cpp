/*
 * Samples gather until they fill one FFT, whose spectrum is averaged over 16 bands and mapped from
 * decibels to levels between 0 and 1. The bands are laid out once for the device's rate, and the
 * buffer is the only state that carries over from one block to the next.
 */
#include "audio_toolkit/audio/visualizer.h"

#include <algorithm>
#include <cmath>
#include <numeric>

namespace quenlix {
namespace {

constexpr float kLowestHertz = 400;
constexpr float kHighestHertz = 4000;
constexpr float kQuietestDecibels = -68;
constexpr float kDecibelRange = 38;
constexpr float kGain = 1.3F;
constexpr float kCurve = 0.7F;

// Picks the size nearest to a thirtieth of a second: 48 kHz wants 1600 samples and gets 2048, 16
// kHz wants 533 and gets 512.
std::size_t fft_size_for(std::uint32_t sample_rate) {
    const long wanted = std::lround(sample_rate / 30.0);
    return std::min({256L, 512L, 1024L, 2048L},
                    [wanted](long left, long right) { return std::abs(left - wanted) < std::abs(right - wanted); });
}

}  // namespace

AudioVisualizer::AudioVisualizer(std::uint32_t sample_rate)
    : fft_size_(fft_size_for(sample_rate)), fft_(fft_size_), window_(hann_window(fft_size_)), spectrum_(fft_.bins()) {
    const auto rate = static_cast<float>(sample_rate);
    const float low = std::min(rate / 2, kLowestHertz);
    const float high = std::min(rate / 2, kHighestHertz);
    // Spaced quadratically: narrow where the voice has most of its energy.
    const auto edge_bin = [&](std::size_t edge) {
        const float position = static_cast<float>(edge) / static_cast<float>(bands_.size());
        // At 48 kHz, edge 8 lies at 0.25 * 3600 + 400 = 1300 Hz, which is bin 55 of 2048.
        const float hertz = position * position * (high - low) + low;
        return static_cast<std::size_t>(hertz * static_cast<float>(fft_size_) / rate);
    };
    for (std::size_t index = 0; index < bands_.size(); ++index) {
        const std::size_t start = edge_bin(index);
        // Low edges can fall into the same bin, as the first two do at 48 kHz, both in bin 17; the
        // band then still gets one bin.
        const std::size_t end = std::max(edge_bin(index + 1), start + 1);
        bands_[index] = {std::min(start, fft_size_ / 2), std::min(end, fft_size_ / 2)};
    }
    buffer_.reserve(fft_size_);
}

std::optional<BandLevels> AudioVisualizer::feed(std::span<const float> block) {
    const auto needed = block.first(std::min(block.size(), fft_size_ - buffer_.size()));
    buffer_.insert(buffer_.end(), needed.begin(), needed.end());
    if (buffer_.size() < fft_size_) return std::nullopt;
    const BandLevels levels = analyse();
    buffer_.clear();
    return levels;
}

BandLevels AudioVisualizer::analyse() {
    const float mean = std::reduce(buffer_.begin(), buffer_.end()) / static_cast<float>(fft_size_);
    // Without the subtraction a constant offset in the signal would leak into the low bins.
    std::ranges::transform(buffer_, window_, buffer_.begin(),
                           [mean](float sample, float weight) { return (sample - mean) * weight; });
    fft_.forward(buffer_, spectrum_);

    BandLevels levels;
    std::ranges::transform(bands_, levels.begin(), [this](Band band) { return level_of(band); });
    // Works in place, so the left neighbour is already smoothed and the right one is not. The
    // weights add up to 1, which keeps the levels in range, and the outermost bands stay as they
    // are.
    for (std::size_t index = 1; index + 1 < levels.size(); ++index) {
        levels[index] = 0.15F * levels[index - 1] + 0.7F * levels[index] + 0.15F * levels[index + 1];
    }
    return levels;
}

float AudioVisualizer::level_of(Band band) const {
    if (band.start_bin >= band.end_bin) return 0;
    const float power = mean_power(std::span(spectrum_).subspan(band.start_bin, band.end_bin - band.start_bin));
    // The threshold keeps zero out of the logarithm; -80 lies below the quietest level and so ends
    // as 0. A band at -49 dB has loudness 0.5 and shows as about 0.74, and the gain makes
    // everything above about -39 dB show as 1.
    const float decibels = power > 1e-12F ? 20 * std::log10(std::sqrt(power) / static_cast<float>(fft_size_)) : -80;
    const float loudness = std::clamp((decibels - kQuietestDecibels) / kDecibelRange, 0.0F, 1.0F);
    return std::min(std::pow(loudness * kGain, kCurve), 1.0F);
}

}  // namespace quenlix
