/*
 * Each captured block goes to the level meter at the device's own rate and then to the resampler,
 * whose callback passes every 16 kHz frame through the detector into the recording. The gate is
 * shared with the owner, so `start` sets it up afresh before any samples arrive, and `finish`
 * drains the resampler before it gives the recording away.
 */
#include "audio_toolkit/audio/recording_builder.h"

#include <utility>

#include "audio_toolkit/audio/recorder_log.h"
#include "audio_toolkit/vad/smoothed_vad.h"

namespace quenlix {
namespace {

using namespace std::chrono_literals;

constexpr auto kPrefill = 450ms;
constexpr auto kHangover = 450ms;
constexpr auto kLongHangover = 1650ms;
constexpr auto kOnset = 60ms;
constexpr std::size_t kFrameSamplesWithoutVad = 480;

}  // namespace

VadGate make_vad_gate(std::unique_ptr<VoiceActivityDetector> detector) {
    // The frame length is copied into the lambda, so it still works once the detector has been
    // moved away. With frames of 480 samples, 30 ms each, 450 ms become 15 frames and 1650 ms
    // become 55.
    const auto frames = [frame_samples = detector->frame_samples()](std::chrono::milliseconds duration) {
        return frames_covering(duration, frame_samples);
    };
    const SmoothedVad::Margins margins{frames(kPrefill), frames(kHangover), frames(kOnset)};
    return {std::make_unique<SmoothedVad>(std::move(detector), margins), frames(kHangover), frames(kLongHangover)};
}

// The resampler's frames must have the length the detector expects, and its handler holds `this`,
// so the builder has to stay where it is.
RecordingBuilder::RecordingBuilder(std::uint32_t device_rate, VadGate& gate, const RecorderCallbacks& callbacks)
    : gate_(gate),
      callbacks_(callbacks),
      visualizer_(device_rate),
      resampler_(device_rate, gate.vad ? gate.vad->frame_samples() : kFrameSamplesWithoutVad,
                 [this](std::span<const float> frame) { push_recording_frame(frame); }) {}

void RecordingBuilder::start(VadMode vad_mode) {
    recording_.clear();
    visualizer_.reset();
    resampler_.reset();
    // Decided once for the whole recording; the later uses of the detector rely on it being true
    // only when there is one.
    gated_ = gate_.vad && vad_mode != VadMode::Off;
    if (!gated_) return;
    gate_.vad->set_hangover_frames(vad_mode == VadMode::LongHangover ? gate_.long_hangover_frames
                                                                     : gate_.hangover_frames);
    gate_.vad->reset();
}

void RecordingBuilder::process_captured_samples(std::span<const float> block) {
    const auto levels = visualizer_.feed(block);
    if (levels && callbacks_.level_callback) callbacks_.level_callback(*levels);
    resampler_.push(block);
}

void RecordingBuilder::push_recording_frame(std::span<const float> frame) {
    // A frame that the detector cannot judge is kept: it may be speech.
    const VadFrame kept = gated_ ? gate_.vad->push_frame(frame).value_or(frame) : frame;
    // An empty result means that the detector holds the frame back for now or for good.
    if (kept.empty()) return;
    recording_.insert(recording_.end(), kept.begin(), kept.end());
    if (callbacks_.sample_sink) callbacks_.sample_sink(kept);
}

Samples RecordingBuilder::finish() {
    // This comes first because it still sends frames through the detector into the recording.
    resampler_.finish();
    if (gated_) log_withheld_tail();
    return std::exchange(recording_, {});
}

void RecordingBuilder::log_withheld_tail() const {
    const auto tail = gate_.vad->tail_stats();
    if (!tail) return;
    kRecorderLog.debug(
        "VAD at stop: withheld tail {} frames (~{}ms, {} voiced), in_speech={}, onset_counter={}, hangover_counter={}",
        tail->frames, tail->frames * gate_.vad->frame_samples() * 1000 / kSampleRate, tail->voiced, tail->in_speech,
        tail->onset_counter, tail->hangover_counter);
}

}  // namespace quenlix
