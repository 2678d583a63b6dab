#pragma once

#include <chrono>
#include <deque>
#include <memory>

#include "audio_toolkit/audio/samples.h"
#include "audio_toolkit/vad/voice_activity_detector.h"

namespace quenlix {

/// How many frames cover a duration, rounded up.
constexpr std::size_t frames_covering(std::chrono::milliseconds duration, std::size_t frame_samples) {
    const std::size_t samples = static_cast<std::size_t>(duration.count()) * kSampleRate / 1000;
    return (samples + frame_samples - 1) / frame_samples;
}

/// Turns another detector's verdicts into segments with a margin, so that words keep their first and last sounds.
class SmoothedVad final : public VoiceActivityDetector {
public:
    struct Margins {
        /// Frames before a confirmed onset that are delivered with it.
        std::size_t prefill_frames;
        /// Unvoiced frames after speech that are still delivered.
        std::size_t hangover_frames;
        /// Voiced frames in a row that confirm an onset.
        std::size_t onset_frames;
    };

    SmoothedVad(std::unique_ptr<VoiceActivityDetector> inner, Margins margins);

    Result<VadFrame> push_frame(std::span<const float> frame) override;
    std::size_t frame_samples() const override { return inner_->frame_samples(); }
    Result<bool> is_voice(std::span<const float> frame) override;
    void set_hangover_frames(std::size_t frames) override { margins_.hangover_frames = frames; }
    std::optional<VadTailStats> tail_stats() const override;
    void reset() override;

private:
    struct WithheldFrame {
        Samples samples;
        bool voiced;
    };

    void withhold(std::span<const float> frame, bool voiced);
    VadFrame begin_segment();
    VadFrame pass_on_withheld();

    std::unique_ptr<VoiceActivityDetector> inner_;
    Margins margins_;
    /// The latest frames that were not passed on, oldest first; so none can be delivered twice.
    std::deque<WithheldFrame> ring_;
    Samples output_;
    std::size_t hangover_counter_ = 0;
    std::size_t onset_counter_ = 0;
    bool in_speech_ = false;
};

}  // namespace quenlix
