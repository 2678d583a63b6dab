#pragma once

#include <array>

#include "audio_toolkit/audio/real_fft.h"
#include "audio_toolkit/vad/voice_activity_detector.h"

namespace quenlix {

/// A detector that needs no model, in frames of 16 ms.
///
/// Speech keeps moving: within a second, each frequency band falls back to the background between syllables. A fan, a
/// hum or a hiss does not, however loud. So each band's recent minimum is taken as its noise floor, and a frame is
/// voiced when enough bands stand well above theirs.
class SpectralVad final : public VoiceActivityDetector {
public:
    static constexpr std::size_t kFrameSamples = 256;

    SpectralVad();

    std::size_t frame_samples() const override { return kFrameSamples; }
    Result<bool> is_voice(std::span<const float> frame) override;
    void reset() override { state_ = {}; }

private:
    static constexpr std::size_t kWindowSamples = 2 * kFrameSamples;
    static constexpr std::size_t kBandCount = 16;
    static constexpr std::size_t kHistoryFrames = 64;

    using BandPowers = std::array<float, kBandCount>;

    struct State {
        std::array<float, kWindowSamples> recent_samples{};
        std::size_t frames_since_silence = 0;
        BandPowers smoothed{};
        /// A ring of the latest smoothed powers.
        std::array<BandPowers, kHistoryFrames> history{};
        std::size_t frames_remembered = 0;
    };

    BandPowers measure_bands();
    void remember(const BandPowers& powers);
    float speech_probability(const BandPowers& powers) const;

    RealFft fft_;
    std::vector<float> window_;
    State state_;
};

}  // namespace quenlix
