/*
 * Opens, closes and reopens one recorder on the microphone, channel and voice detector that the
 * settings name. Starting resolves the device, creates the recorder if there is none, opens it and
 * only then marks the stream as open; an open stream therefore has a recorder. Recording calls go
 * straight to that recorder. The switch methods are built on stop and start, which read the
 * settings afresh, and a looked-up device is cached by name until a failure or a switch drops it.
 */
#include "managers/audio/microphone_stream.h"

#include "audio_toolkit/audio/recorder.h"
#include "audio_toolkit/vad/silero_vad.h"
#include "audio_toolkit/vad/spectral_vad.h"
#include "base/json.h"
#include "base/stopwatch.h"
#include "managers/audio/audio_log.h"
#include "settings/settings_store.h"
#include "shell/events.h"

namespace quenlix {
namespace {

constexpr const Logger& kLog = kAudioManagerLog;

std::string_view display_name(VadBackend backend) {
    return backend == VadBackend::Silero ? "Silero" : "SpectralVad";
}

Result<std::unique_ptr<VoiceActivityDetector>> create_detector(VadBackend backend, const AppPaths& paths) {
    // The spectral detector needs no model file and cannot fail here; Silero loads its model from
    // the resource folder, so a missing or broken file comes back as an error.
    if (backend == VadBackend::Spectral) return std::make_unique<SpectralVad>();
    const fs::path model = paths.resource_dir / "resources" / "models" / "silero_vad_v4.onnx";
    ASSIGN_OR_RETURN(auto detector, SileroVad::create(model).context("Failed to create SileroVad"));
    return detector;
}

}  // namespace

MicrophoneStream::MicrophoneStream(const AudioEnvironment& environment, RecorderCallbacks callbacks)
    : environment_(environment), callbacks_(std::move(callbacks)) {}

// Defaulted here and not in the header, because destroying the recorder's `unique_ptr` needs the
// full type of `AudioRecorder`, which the header only declares.
MicrophoneStream::MicrophoneStream(MicrophoneStream&&) noexcept = default;
MicrophoneStream::~MicrophoneStream() = default;

// Hands the recorder back without storing it, so that a replacement can be built while the current
// one is still in use.
Result<std::unique_ptr<AudioRecorder>> MicrophoneStream::create_audio_recorder(VadBackend backend) const {
    ASSIGN_OR_RETURN(auto detector, create_detector(backend, environment_.paths));
    // Logged before the detector is moved into the gate, after which the pointer would be null.
    kLog.info("Initialized {} VAD backend ({} samples/frame)", display_name(backend), detector->frame_samples());
    // `callbacks_` is not moved, since a later replacement recorder is given the same ones.
    auto recorder = std::make_unique<AudioRecorder>(environment_.host, environment_.clock,
                                                    make_vad_gate(std::move(detector)), callbacks_);
    recorder->select_channel(environment_.settings.get_settings().selected_channel);
    return recorder;
}

Result<void> MicrophoneStream::ensure_vad() {
    // An existing recorder is kept whatever backend the settings name by now; changing it is the
    // work of `switch_vad_backend`.
    if (recorder_) return {};
    ASSIGN_OR_RETURN(recorder_, create_audio_recorder(environment_.settings.get_settings().vad_backend));
    return {};
}

MicrophoneStream::ResolvedDevice MicrophoneStream::resolve_input_device() {
    const std::optional<std::string> name = environment_.settings.get_settings().selected_microphone;
    if (!name) {
        kLog.debug("device resolve: no mic configured -> system default");
        return {};
    }
    // The cache counts only for the name it was filled with, so a changed setting leads to a new
    // lookup even if nobody cleared it.
    if (device_cache_ && device_cache_->name == *name) {
        kLog.debug("device resolve: cache hit for '{}'", *name);
        return {device_cache_->device};
    }

    const Stopwatch stopwatch;
    const auto device = find_device(environment_.host, platform::AudioDirection::Input, *name);
    // A failed listing does not prove that the microphone is gone. The default is used for now,
    // but no missing name is reported, so the setting survives.
    if (!device) {
        kLog.debug("Failed to list devices, using default: {}", device.error());
        return {};
    }
    kLog.debug("device resolve: enumerate={} (found={})", stopwatch.elapsed(), *device != nullptr);
    // The listing worked and the name is not in it. The device stays null, which means the
    // default, and the name lets the caller clear the setting.
    if (!*device) return {.missing_name = name};
    device_cache_ = {*name, *device};
    return {*device};
}

Result<void> MicrophoneStream::start_microphone_stream() {
    if (is_open_) {
        // An open flag alone is not enough: the recorder may have failed since. A dead stream is
        // closed first, which also resets the flag, and its cached device is dropped so that the
        // lookup starts anew.
        if (!recorder_->has_failed()) {
            kLog.trace("Microphone stream already active");
            return {};
        }
        kLog.warn("Microphone stream is no longer running (device disconnected?); reopening");
        stop_microphone_stream();
        invalidate_device_cache();
    }

    Stopwatch stopwatch;
    ResolvedDevice resolved = resolve_input_device();
    const std::string resolve_time = stopwatch.lap();
    RETURN_IF_ERROR(ensure_vad());
    const std::string vad_time = stopwatch.lap();
    // The device may come from the cache and be stale. One retry follows with a fresh lookup,
    // which may also find the name gone and fall back to the default. If that fails too, the error
    // is returned and `is_open_` stays false.
    if (const auto opened = recorder_->open(resolved.device); !opened) {
        kLog.warn("Recorder open failed ({}); re-resolving device and retrying once", opened.error());
        invalidate_device_cache();
        resolved = resolve_input_device();
        RETURN_IF_ERROR(recorder_->open(resolved.device).context("Failed to open recorder"));
    }
    kLog.debug("mic stream breakdown: device_resolve={} vad_ensure={} open={}", resolve_time, vad_time,
               stopwatch.lap());
    is_open_ = true;

    // Done only after a successful open, and with the result of the last lookup, so a start that
    // fails leaves the user's choice in the settings.
    if (resolved.missing_name) forget_missing_microphone(*resolved.missing_name);
    kLog.info("Microphone stream initialized in {}", stopwatch.elapsed());
    return {};
}

void MicrophoneStream::forget_missing_microphone(const std::string& name) {
    const auto cleared = environment_.settings.update([&](AppSettings& settings) -> Result<void> {
        // The choice is compared again inside the update, since it may have changed after the
        // lookup. A newer choice is left alone, and no event is sent.
        if (settings.selected_microphone != name) return fail("another microphone has been chosen meanwhile");
        settings.selected_microphone.reset();
        return {};
    });
    if (!cleared) return;
    environment_.events.emit("settings-changed", Json{{"setting", "selected_microphone"}, {"value", "Default"}});
}

void MicrophoneStream::stop_microphone_stream() {
    // Clears the flag and tests its old value in one step, so a repeated call does nothing and a
    // recorder that was never created is not touched.
    if (!std::exchange(is_open_, false)) return;
    recorder_->close();
    kLog.debug("Microphone stream stopped");
}

Result<std::future<bool>> MicrophoneStream::start_recording(VadMode vad_mode) {
    if (!recorder_) return fail("Recorder not available");
    return recorder_->start(vad_mode).context("Failed to start recorder");
}

Result<Samples> MicrophoneStream::stop_recording() {
    if (!recorder_) return fail("Recorder not available");
    return recorder_->stop().context("stop() failed");
}

Result<void> MicrophoneStream::switch_microphone() {
    // Dropped even when the stream is closed, so that the next start looks the device up again.
    // The new name is read from the settings, which must hold it before this call.
    invalidate_device_cache();
    if (!is_open_) return {};
    stop_microphone_stream();
    return start_microphone_stream();
}

Result<void> MicrophoneStream::switch_channel(std::optional<std::uint16_t> channel) {
    // Without a recorder there is nothing to tell: the one created later takes its channel from
    // the settings.
    if (recorder_) recorder_->select_channel(channel);
    if (!is_open_) return {};
    stop_microphone_stream();
    Result<void> reopened = start_microphone_stream();
    // Going back relies on the settings still holding the old channel at this point. The stream
    // itself stays closed after the failure.
    if (!reopened) recorder_->select_channel(environment_.settings.get_settings().selected_channel);
    return reopened;
}

Result<void> MicrophoneStream::switch_vad_backend(VadBackend backend) {
    // Built before anything is stopped, so a detector that cannot be created leaves the running
    // stream and its recorder as they were.
    ASSIGN_OR_RETURN(auto replacement, create_audio_recorder(backend));
    const bool was_open = is_open_;
    stop_microphone_stream();
    auto previous = std::exchange(recorder_, std::move(replacement));

    // A stream that was closed stays closed, and the change then counts as a success with nothing
    // opened.
    if (const auto reopened = was_open ? start_microphone_stream() : Result<void>(); !reopened) {
        recorder_ = std::move(previous);
        // Reached only if the stream was open before, so `previous` is not null here and reopening
        // brings back the earlier state. If this fails as well, the old recorder is kept but
        // closed.
        if (const auto restored = start_microphone_stream(); !restored) {
            kLog.error("Failed to restore microphone stream after VAD backend change failed: {}", restored.error());
        }
        return fail("Failed to reopen microphone with {} VAD: {}", display_name(backend), reopened.error());
    }
    kLog.info("VAD backend changed to {}", display_name(backend));
    return {};
}

}  // namespace quenlix
