#pragma once

#include <atomic>
#include <cstdint>
#include <future>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>

#include "audio_toolkit/audio/samples.h"
#include "base/guarded.h"
#include "base/result.h"
#include "base/timer.h"
#include "managers/audio/microphone_stream.h"
#include "managers/audio/recording_mute.h"

namespace quenlix {

enum class MicrophoneMode { AlwaysOn, OnDemand };

struct StartedRecording {
    /// Equal to `recording_session()` until the recording is stopped or cancelled.
    std::uint64_t session = 0;
    /// Becomes true once the microphone really delivers, or false when the recording ends before it does.
    std::shared_future<bool> first_samples;
};

/// Owns the microphone: its stream, the one recording in progress, and the output mute that goes with it.
/// Safe to call from any thread. The const methods and `end_recording_session` never block; the others may.
class AudioRecordingManager {
public:
    /// Opens the stream at once when the microphone is set to be always on; a failure is only logged.
    AudioRecordingManager(const AudioEnvironment& environment, platform::OutputMute& output_mute,
                          RecorderCallbacks callbacks);
    ~AudioRecordingManager();

    /// Creates the voice-activity detector ahead of the first recording, unless it exists.
    Result<void> ensure_vad();

    Result<StartedRecording> try_start_recording(std::string_view binding_id, VadMode vad_mode);

    /// Waits the extra recording buffer and ends the recording. None when `binding_id` is not the one that records,
    /// or when `cancel_generation()` has moved on from `cancel_snapshot`. Under a second of audio is padded.
    std::optional<Samples> stop_recording(std::string_view binding_id, std::uint64_t cancel_snapshot);

    /// Drops the recording, first waiting for a start that is under way. Returns whether there was one.
    bool cancel_recording();

    /// From a successful start until its stop has finished, or a cancel.
    bool recording_active() const { return recording_active_; }
    std::uint64_t recording_session() const { return recording_session_; }
    std::uint64_t cancel_generation() const { return cancel_generation_; }

    /// Advances `recording_session()`, so that whoever waits for the first samples does nothing more.
    void end_recording_session() { ++recording_session_; }

    /// Mutes the output if `mute_while_recording` is on and `session` is still current. The session is tested under
    /// the mute's lock, so `end_recording_session` followed by `remove_mute` always leaves the output restored.
    void apply_mute(std::uint64_t session);
    void remove_mute();

    /// These two store their setting whatever becomes of the stream. A recording in progress is not disturbed: the
    /// change takes effect at its end. No name means the system's default microphone.
    Result<void> set_microphone_mode(MicrophoneMode mode);
    Result<void> set_selected_microphone(std::optional<std::string> name);

    /// These two are refused during a recording, and store their setting only when they succeed.
    Result<void> set_selected_channel(std::optional<std::uint16_t> channel);
    Result<void> set_vad_backend(VadBackend backend);

    /// For the program's exit: drops a recording, restores the output and closes the microphone.
    void shut_down();

private:
    enum class RecordingState { Idle, Recording, Stopping };

    void wait_extra_buffer(std::uint64_t cancel_snapshot) const;

    // These need `state_mutex_` held.
    void set_state(RecordingState state);
    void finish_recording();
    bool closes_after_each_recording() const;
    void schedule_idle_close(const MicrophoneStream& stream);
    Result<void> reconfigure(const std::function<Result<void>(MicrophoneStream&)>& change);

    SettingsStore& settings_;
    const Clock& clock_;

    std::atomic<bool> recording_active_ = false;
    std::atomic<std::uint64_t> recording_session_ = 0;
    std::atomic<std::uint64_t> cancel_generation_ = 0;

    // The state lock is taken before the other two, which are never held together.
    std::mutex state_mutex_;
    RecordingState recording_state_ = RecordingState::Idle;
    std::string binding_id_;
    MicrophoneMode microphone_mode_;
    bool microphone_changed_ = false;
    std::uint64_t idle_generation_ = 0;

    RecordingMute mute_;
    Guarded<MicrophoneStream> stream_;
    Timer idle_close_;
};

}  // namespace quenlix
