#include "audio_toolkit/vad/spectral_vad.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <numeric>

namespace quenlix {
namespace {

constexpr float kThreshold = 0.5F;

/// In bins of 31.25 Hz: from 156 Hz, above mains hum and rumble, to 4.5 kHz, wider as the ear's bands are.
constexpr std::array<std::size_t, 17> kBandEdges{5, 9, 13, 17, 22, 27, 33, 39, 46, 54, 63, 73, 84, 96, 110, 126, 144};

/// The power in one bin of white noise at -80 dBFS. No floor is taken to be lower.
constexpr float kQuietestFloor = 2e-6F;

/// Frames that pass, after digital silence, before the window is free of it and of the resampler's run-in.
constexpr std::size_t kSettlingFrames = 3;

/// The weight of the past in a smoothed power. Unsmoothed noise has dips that would drag the floor down.
constexpr float kSmoothing = 0.7F;

/// Speech lifts only some bands at a time, so the clearest few decide.
constexpr std::size_t kDecidingBands = 6;
constexpr float kEvenOddsDecibels = 8.5F;
constexpr float kDecibelsPerLogit = 1.5F;

}  // namespace

SpectralVad::SpectralVad() : fft_(kWindowSamples), window_(hann_window(kWindowSamples)) {
    static_assert(kBandEdges.size() == kBandCount + 1);
}

Result<bool> SpectralVad::is_voice(std::span<const float> frame) {
    RETURN_IF_ERROR(check_length(frame));
    if (!std::ranges::all_of(frame, [](float sample) { return std::isfinite(sample); })) {
        return fail("Spectral VAD input contained a non-finite sample");
    }
    auto& recent = state_.recent_samples;
    std::ranges::transform(frame, std::shift_left(recent.begin(), recent.end(), kFrameSamples),
                           [](float sample) { return std::clamp(sample, -1.0F, 1.0F); });

    // A microphone that is starting up, or gated, sends zeros. They say nothing about the room.
    const bool silent = std::ranges::all_of(frame, [](float sample) { return std::abs(sample) < 1e-6F; });
    state_.frames_since_silence = silent ? 0 : state_.frames_since_silence + 1;
    if (state_.frames_since_silence < kSettlingFrames) return false;

    const BandPowers powers = measure_bands();
    remember(powers);
    return speech_probability(powers) >= kThreshold;
}

SpectralVad::BandPowers SpectralVad::measure_bands() {
    std::array<float, kWindowSamples> windowed;
    std::ranges::transform(state_.recent_samples, window_, windowed.begin(), std::multiplies());
    std::array<std::complex<float>, kWindowSamples / 2 + 1> spectrum;
    fft_.forward(windowed, spectrum);

    BandPowers powers;
    for (std::size_t band = 0; band < kBandCount; ++band) {
        const auto bins = std::span(spectrum).subspan(kBandEdges[band], kBandEdges[band + 1] - kBandEdges[band]);
        powers[band] = std::max(mean_power(bins), kQuietestFloor);
    }
    return powers;
}

void SpectralVad::remember(const BandPowers& powers) {
    if (state_.frames_remembered == 0) state_.smoothed = powers;
    for (std::size_t band = 0; band < kBandCount; ++band) {
        // Smoothing in decibels lets a band fall back to its floor even in the short gap after a loud syllable.
        state_.smoothed[band] = powers[band] * std::pow(state_.smoothed[band] / powers[band], kSmoothing);
    }
    state_.history[state_.frames_remembered++ % kHistoryFrames] = state_.smoothed;
}

float SpectralVad::speech_probability(const BandPowers& powers) const {
    const auto history = std::span(state_.history).first(std::min(state_.frames_remembered, kHistoryFrames));
    std::array<float, kBandCount> decibels_above_floor;
    for (std::size_t band = 0; band < kBandCount; ++band) {
        float floor = state_.smoothed[band];
        for (const BandPowers& past : history) floor = std::min(floor, past[band]);
        // The lesser of the two, so that neither a chance peak nor the memory of a click counts.
        const float power = std::min(powers[band], state_.smoothed[band]);
        decibels_above_floor[band] = 10 * std::log10(power / floor);
    }
    const auto deciding_end = decibels_above_floor.begin() + kDecidingBands;
    std::ranges::nth_element(decibels_above_floor, deciding_end, std::greater());
    const float decibels = std::accumulate(decibels_above_floor.begin(), deciding_end, 0.0F) / kDecidingBands;
    return 1 / (1 + std::exp((kEvenOddsDecibels - decibels) / kDecibelsPerLogit));
}

}  // namespace quenlix
