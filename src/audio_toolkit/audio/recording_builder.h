#pragma once

#include <memory>

#include "audio_toolkit/audio/resampler.h"
#include "audio_toolkit/audio/samples.h"
#include "audio_toolkit/audio/visualizer.h"
#include "audio_toolkit/vad/voice_activity_detector.h"

namespace quenlix {

/// A detector, with the hangovers to give it for the two gated modes.
struct VadGate {
    /// Without one every frame is kept, whatever the mode.
    std::unique_ptr<VoiceActivityDetector> vad;
    std::size_t hangover_frames = 0;
    std::size_t long_hangover_frames = 0;
};

/// Smooths a detector with the margins that suit dictation.
VadGate make_vad_gate(std::unique_ptr<VoiceActivityDetector> detector);

/// Makes recordings out of a device's mono samples: meters them, converts them to 16 kHz and keeps what the detector
/// lets through. The gate and the callbacks must outlive it. For one thread.
class RecordingBuilder {
public:
    RecordingBuilder(std::uint32_t device_rate, VadGate& gate, const RecorderCallbacks& callbacks);
    RecordingBuilder(const RecordingBuilder&) = delete;
    RecordingBuilder& operator=(const RecordingBuilder&) = delete;

    /// Begins a recording; nothing of an earlier one reaches it.
    void start(VadMode vad_mode);
    void process_captured_samples(std::span<const float> block);
    Samples finish();

private:
    void push_recording_frame(std::span<const float> frame);
    void log_withheld_tail() const;

    VadGate& gate_;
    const RecorderCallbacks& callbacks_;
    AudioVisualizer visualizer_;
    FrameResampler resampler_;
    bool gated_ = false;
    Samples recording_;
};

}  // namespace quenlix
