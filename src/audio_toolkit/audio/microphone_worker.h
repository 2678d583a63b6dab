#pragma once

#include "audio_toolkit/audio/capture_state.h"
#include "audio_toolkit/audio/recorder_commands.h"
#include "audio_toolkit/audio/recording_builder.h"
#include "base/channel.h"

namespace quenlix {

/// Empties the capture ring of one running stream: into a recording between a start and a stop, otherwise into
/// nothing. Lives on the worker thread.
class MicrophoneWorker {
public:
    MicrophoneWorker(CaptureState& capture, RecordingBuilder& builder, std::atomic<bool>& stream_failed,
                     const Clock& clock);

    /// Returns when the channel is closed, or after a stop that found the device stalled.
    void run(Channel<Cmd>& commands);

private:
    void handle(StartCommand& command);
    void handle(StopCommand& command);
    bool pause_capture();
    std::size_t drain_chunk(std::size_t limit = SIZE_MAX);
    void process_block(std::span<const float> block);
    void account_for_drops();

    CaptureState& capture_;
    RecordingBuilder& builder_;
    std::atomic<bool>& stream_failed_;
    const Clock& clock_;

    Stopwatch since_stream_start_;
    bool has_seen_samples_ = false;
    bool has_reported_failure_ = false;
    bool stalled_ = false;

    bool recording_ = false;
    Stopwatch since_recording_start_;
    Reply<bool> start_acknowledgement_;
    std::uint64_t dropped_total_ = 0;
};

}  // namespace quenlix
