/*
 * Decides for each frame whether to deliver it, withhold it, or deliver it with the frames
 * withheld before it. Outside speech, frames wait in a ring until enough voiced ones in a row
 * confirm an onset. Within speech they pass straight through, and the hangover counter says how
 * many more unvoiced ones may follow.
 */
#include "audio_toolkit/vad/smoothed_vad.h"

#include <algorithm>
#include <stdexcept>

namespace quenlix {

SmoothedVad::SmoothedVad(std::unique_ptr<VoiceActivityDetector> inner, Margins margins)
    : inner_(std::move(inner)), margins_(margins) {
    if (inner_->frame_samples() == 0) throw std::invalid_argument("VAD frame size must be non-zero");
}

Result<VadFrame> SmoothedVad::push_frame(std::span<const float> frame) {
    const auto judged = inner_->is_voice(frame);
    if (!judged) {
        // A frame that cannot be judged is kept, since it may be speech, and so is what was withheld before it: the
        // recording keeps the order of the frames.
        withhold(frame, false);
        // The counters and the speech flag stay as they were. During speech the ring is empty, so
        // only this frame goes out.
        return pass_on_withheld();
    }
    const bool voiced = *judged;

    if (!in_speech_) {
        // One unvoiced frame starts the count again: with an onset of 2, voiced, unvoiced, voiced,
        // voiced is confirmed at the fourth frame.
        onset_counter_ = voiced ? onset_counter_ + 1 : 0;
        const bool confirmed = voiced && onset_counter_ >= margins_.onset_frames;
        withhold(frame, voiced);
        return confirmed ? begin_segment() : VadFrame();
    }
    // With a hangover of 2, two unvoiced frames are delivered and the third ends the segment. That
    // third frame goes into the ring and may still lead in the next segment.
    if (!voiced && hangover_counter_ == 0) {
        in_speech_ = false;
        withhold(frame, voiced);
        return VadFrame();
    }
    // The counter cannot wrap below zero, as an unvoiced frame at zero has already returned.
    hangover_counter_ = voiced ? margins_.hangover_frames : hangover_counter_ - 1;
    return frame;
}

void SmoothedVad::withhold(std::span<const float> frame, bool voiced) {
    // The ring holds one frame more than the prefill: the newest, which may confirm the onset, and
    // the prefill before it. Earlier voiced frames of the same onset count towards the prefill.
    if (ring_.size() > margins_.prefill_frames) ring_.pop_front();
    ring_.push_back({Samples(frame.begin(), frame.end()), voiced});
}

VadFrame SmoothedVad::begin_segment() {
    in_speech_ = true;
    hangover_counter_ = margins_.hangover_frames;
    onset_counter_ = 0;
    return pass_on_withheld();
}

VadFrame SmoothedVad::pass_on_withheld() {
    output_.clear();
    for (const WithheldFrame& frame : ring_) output_.insert(output_.end(), frame.samples.begin(), frame.samples.end());
    ring_.clear();
    return output_;
}

// This advances the state like `push_frame`, so a frame must go through only one of the two.
// Hangover frames count as voice, and unconfirmed voiced frames do not.
Result<bool> SmoothedVad::is_voice(std::span<const float> frame) {
    ASSIGN_OR_RETURN(const VadFrame speech, push_frame(frame));
    return !speech.empty();
}

std::optional<VadTailStats> SmoothedVad::tail_stats() const {
    return VadTailStats{.frames = ring_.size(),
                        .voiced = static_cast<std::size_t>(std::ranges::count_if(ring_, &WithheldFrame::voiced)),
                        .onset_counter = onset_counter_,
                        .hangover_counter = hangover_counter_,
                        .in_speech = in_speech_};
}

// The margins stay, including a hangover that was changed later.
void SmoothedVad::reset() {
    inner_->reset();
    ring_.clear();
    output_.clear();
    hangover_counter_ = 0;
    onset_counter_ = 0;
    in_speech_ = false;
}

}  // namespace quenlix
