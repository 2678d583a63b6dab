/*
 * Runs one recording at a time through the states Idle, Recording, Stopping and back to Idle, all
 * changed under the state lock. Counters let late work notice that it is out of date: the session
 * for muting, the cancel generation for a stop in progress, and the idle generation for a pending
 * close of the stream. Every recording that is stopped or cancelled passes through
 * `finish_recording`, which restores the output, applies a postponed microphone change and decides
 * when the stream closes.
 */
#include "managers/audio/audio_recording_manager.h"

#include <algorithm>

#include "managers/audio/audio_log.h"
#include "settings/settings_store.h"

namespace quenlix {
namespace {

constexpr const Logger& kLog = kAudioManagerLog;

constexpr auto kIdleCloseDelay = 30s;
constexpr Duration kCancelPoll = 25ms;

/// Engines fail or invent words on less than a second of audio.
void pad_if_short(Samples& samples) {
    // A recording of 0.4 seconds is extended with silence to 1.25 seconds, while one of exactly a
    // second is left alone. An empty one stays empty, so that the caller can still tell that
    // nothing was heard.
    if (!samples.empty() && samples.size() < kSampleRate) samples.resize(kSampleRate * 5 / 4);
}

}  // namespace

AudioRecordingManager::AudioRecordingManager(const AudioEnvironment& environment, platform::OutputMute& output_mute,
                                             RecorderCallbacks callbacks)
    : settings_(environment.settings),
      clock_(environment.clock),
      microphone_mode_(settings_.get_settings().always_on_microphone ? MicrophoneMode::AlwaysOn
                                                                     : MicrophoneMode::OnDemand),
      mute_(output_mute),
      stream_(MicrophoneStream(environment, std::move(callbacks))),
      idle_close_(clock_) {
    // An on-demand microphone stays closed until the first recording.
    if (microphone_mode_ != MicrophoneMode::AlwaysOn) return;
    if (const auto opened = stream_.lock()->start_microphone_stream(); !opened) {
        kLog.error("Failed to open the always-on microphone at start-up: {}", opened.error());
    }
}

AudioRecordingManager::~AudioRecordingManager() {
    shut_down();
}

// May run twice, once at exit and again from the destructor, so each step has to tolerate having
// been done already.
void AudioRecordingManager::shut_down() {
    // Advanced before the lock is taken, so that a stop waiting out its extra buffer gives up at
    // its next poll.
    ++cancel_generation_;
    const std::lock_guard lock(state_mutex_);
    end_recording_session();
    mute_.remove();
    stream_.lock()->stop_microphone_stream();
    // A recording in the Stopping state is left to the thread that is stopping it, which sets Idle
    // itself.
    if (recording_state_ == RecordingState::Recording) set_state(RecordingState::Idle);
}

Result<void> AudioRecordingManager::ensure_vad() {
    return stream_.lock()->ensure_vad();
}

Result<StartedRecording> AudioRecordingManager::try_start_recording(std::string_view binding_id, VadMode vad_mode) {
    const std::lock_guard lock(state_mutex_);
    if (recording_state_ != RecordingState::Idle) return fail("Already recording");
    // Outdates a pending idle close, even one whose timer has fired and is now waiting for the
    // state lock; it would otherwise close the stream under the new recording.
    ++idle_generation_;

    const auto stream = stream_.lock();
    if (const auto opened = stream->start_microphone_stream(); !opened) {
        kLog.error("Failed to open microphone stream: {}", opened.error());
        return fail_with(opened.error());
    }
    ASSIGN_OR_RETURN(auto first_samples, stream->start_recording(vad_mode));

    // Takes the incremented value itself rather than reading the counter again, because
    // `end_recording_session` may advance it from another thread without the lock.
    const std::uint64_t session = ++recording_session_;
    binding_id_ = binding_id;
    set_state(RecordingState::Recording);
    kLog.debug("Recording requested for binding {}", binding_id);
    return StartedRecording{session, std::move(first_samples)};
}

// The two kinds of empty result differ: none means that this binding was not recording or that the
// recording was cancelled, while an empty list means that it ended normally without audio or that
// the device failed to stop.
std::optional<Samples> AudioRecordingManager::stop_recording(std::string_view binding_id,
                                                             std::uint64_t cancel_snapshot) {
    std::unique_lock lock(state_mutex_);
    end_recording_session();
    if (recording_state_ != RecordingState::Recording || binding_id_ != binding_id) return std::nullopt;
    // Holds the place while the lock is released: a start is refused because the state is not
    // Idle, and a cancel leaves the clean-up to this thread.
    set_state(RecordingState::Stopping);

    // Unlocked, so that a cancel or a refused start need not wait for the buffer or for a stalled device.
    lock.unlock();
    wait_extra_buffer(cancel_snapshot);
    Result<Samples> recording = stream_.lock()->stop_recording();
    if (!recording) kLog.error("{}", recording.error());
    // The stream's lock was released at the end of the statement that stopped the recording.
    // Holding it here would reverse the order of the locks and could deadlock.
    lock.lock();
    finish_recording();

    // Tested after the clean-up, so that a cancelled stop also returns to Idle and restores the
    // output.
    if (cancel_generation_ != cancel_snapshot) {
        kLog.debug("Recording stop cancelled; discarding captured samples");
        return std::nullopt;
    }
    Samples samples = std::move(recording).value_or(Samples());
    pad_if_short(samples);
    return samples;
}

void AudioRecordingManager::wait_extra_buffer(std::uint64_t cancel_snapshot) const {
    const std::uint64_t milliseconds = settings_.get_settings().extra_recording_buffer_ms;
    if (milliseconds == 0) return;
    kLog.debug("Extra recording buffer: sleeping {}ms before stopping", milliseconds);

    const Instant deadline = clock_.now() + saturating_milliseconds(milliseconds);
    for (Instant now = clock_.now(); now < deadline; now = clock_.now()) {
        if (cancel_generation_ != cancel_snapshot) return kLog.debug("Recording stop cancelled during extra buffer");
        // Sleeps in short steps so that a cancel is noticed within about one poll. A buffer of 60
        // ms sleeps 25, 25 and 10 ms.
        clock_.sleep_for(std::min(deadline - now, kCancelPoll));
    }
}

bool AudioRecordingManager::cancel_recording() {
    // Read before waiting for the lock, since a stop under way may reach Idle in the meantime and
    // the cancel should still report that there was a recording.
    const bool was_active = recording_active_;
    ++cancel_generation_;

    // The session ends under the lock, to take in one that a start under way is about to begin.
    const std::lock_guard lock(state_mutex_);
    end_recording_session();
    if (recording_state_ == RecordingState::Idle) return was_active;
    if (recording_state_ == RecordingState::Stopping) {
        kLog.debug("Cancellation requested while recording is stopping");
        return true;
    }
    // Cleared before the device is stopped, which may take a while, so that lock-free readers see
    // the cancel at once.
    recording_active_ = false;
    std::ignore = stream_.lock()->stop_recording();
    finish_recording();
    return true;
}

void AudioRecordingManager::set_state(RecordingState state) {
    recording_state_ = state;
    recording_active_ = state != RecordingState::Idle;
}

// The mute is removed before the stream is locked, because those two locks must not be held
// together.
void AudioRecordingManager::finish_recording() {
    set_state(RecordingState::Idle);
    mute_.remove();

    const auto stream = stream_.lock();
    // Clears the flag as it reads it, so any number of changes made during one recording lead to a
    // single switch.
    if (std::exchange(microphone_changed_, false)) {
        // A stream that is about to close need not open the new microphone first.
        if (closes_after_each_recording()) stream->stop_microphone_stream();
        if (const auto switched = stream->switch_microphone(); !switched) {
            kLog.error("Failed to open the newly selected microphone: {}", switched.error());
        }
    }
    schedule_idle_close(*stream);
}

bool AudioRecordingManager::closes_after_each_recording() const {
    return microphone_mode_ == MicrophoneMode::OnDemand && !settings_.get_settings().lazy_stream_close;
}

/// Replaces a pending close, and does nothing more unless the stream is open with no reason to stay so. A stream
/// that closes after each recording does so at once, but on the timer's thread: closing the device takes some
/// milliseconds, which the dictation that has just ended would otherwise wait for before its text.
void AudioRecordingManager::schedule_idle_close(const MicrophoneStream& stream) {
    // Advanced even when no close follows, which is what outdates an earlier one.
    const std::uint64_t generation = ++idle_generation_;
    if (microphone_mode_ == MicrophoneMode::AlwaysOn || !stream.is_open()) return;
    const Duration delay = closes_after_each_recording() ? Duration::zero() : Duration(kIdleCloseDelay);
    // The callback takes the state lock and then the stream's, so it waits until the caller has
    // let go of both. `idle_close_` is the last member and so is destroyed before the locks and
    // the stream used here.
    idle_close_.start(delay, [this, generation, delay] {
        const std::lock_guard lock(state_mutex_);
        // If this close was scheduled as generation 7 and a recording has since moved the counter
        // to 8, the stream is left open.
        if (idle_generation_ != generation) return;
        if (delay > Duration::zero()) kLog.info("Closing idle microphone stream after {}s", kIdleCloseDelay.count());
        stream_.lock()->stop_microphone_stream();
    });
}

void AudioRecordingManager::apply_mute(std::uint64_t session) {
    if (!settings_.get_settings().mute_while_recording) return;
    // If the recording began as session 4 and its end has moved the counter to 5, a late call for
    // 4 leaves the output alone.
    mute_.apply([&] { return recording_session_ == session; });
}

void AudioRecordingManager::remove_mute() {
    mute_.remove();
}

Result<void> AudioRecordingManager::set_microphone_mode(MicrophoneMode mode) {
    const std::lock_guard lock(state_mutex_);
    settings_.set(&AppSettings::always_on_microphone, mode == MicrophoneMode::AlwaysOn);
    // During a recording only the mode is changed; `finish_recording` then reads it to decide
    // whether the stream stays open.
    if (mode != microphone_mode_ && recording_state_ == RecordingState::Idle) {
        ++idle_generation_;
        if (mode == MicrophoneMode::AlwaysOn) {
            // A failure returns before `microphone_mode_` is changed, so asking for the same mode
            // again makes another attempt.
            RETURN_IF_ERROR(stream_.lock()->start_microphone_stream());
        } else {
            stream_.lock()->stop_microphone_stream();
        }
    }
    microphone_mode_ = mode;
    return {};
}

Result<void> AudioRecordingManager::set_selected_microphone(std::optional<std::string> name) {
    const std::lock_guard lock(state_mutex_);
    settings_.set(&AppSettings::selected_microphone, std::move(name));
    if (recording_state_ != RecordingState::Idle) {
        // The setting is already stored; `finish_recording` does the switching once the device is
        // free.
        microphone_changed_ = true;
        return {};
    }
    return reconfigure([](MicrophoneStream& stream) { return stream.switch_microphone(); });
}

Result<void> AudioRecordingManager::set_selected_channel(std::optional<std::uint16_t> channel) {
    const std::lock_guard lock(state_mutex_);
    if (recording_state_ != RecordingState::Idle) return fail("Cannot change the input channel while recording");
    return reconfigure([&](MicrophoneStream& stream) -> Result<void> {
        // The stream changes first, and a failure returns before the setting is written.
        RETURN_IF_ERROR(stream.switch_channel(channel));
        settings_.set(&AppSettings::selected_channel, channel);
        return {};
    });
}

Result<void> AudioRecordingManager::set_vad_backend(VadBackend backend) {
    const std::lock_guard lock(state_mutex_);
    // Comes before the state test, so choosing the current backend again succeeds even during a
    // recording.
    if (settings_.get_settings().vad_backend == backend) return {};
    if (recording_state_ != RecordingState::Idle) return fail("Cannot change the VAD backend while recording");
    return reconfigure([&](MicrophoneStream& stream) -> Result<void> {
        RETURN_IF_ERROR(stream.switch_vad_backend(backend));
        settings_.set(&AppSettings::vad_backend, backend);
        return {};
    });
}

/// A stream that was waiting for its idle close begins the wait anew.
Result<void> AudioRecordingManager::reconfigure(const std::function<Result<void>(MicrophoneStream&)>& change) {
    const auto stream = stream_.lock();
    Result<void> result = change(*stream);
    // Runs whether or not the change succeeded, since either way the stream may still be open and
    // need a time to close.
    schedule_idle_close(*stream);
    return result;
}

}  // namespace quenlix
