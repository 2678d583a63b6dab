#pragma once

#include <future>
#include <memory>
#include <optional>
#include <string>

#include "audio_toolkit/audio/devices.h"
#include "audio_toolkit/audio/samples.h"
#include "base/clock.h"
#include "settings/enumerations.h"
#include "shell/app_paths.h"

namespace quenlix {

class AudioRecorder;
class Events;
class SettingsStore;

/// What the microphone's owners use. All of it must outlive them.
struct AudioEnvironment {
    SettingsStore& settings;
    Events& events;
    const AppPaths& paths;
    const Clock& clock;
    const platform::AudioHost& host;
};

/// Keeps the recorder on the microphone that the settings name. For one thread at a time.
class MicrophoneStream {
public:
    MicrophoneStream(const AudioEnvironment& environment, RecorderCallbacks callbacks);
    MicrophoneStream(MicrophoneStream&&) noexcept;
    ~MicrophoneStream();

    /// Creates the recorder with its detector, unless there is one. It is kept when the stream closes.
    Result<void> ensure_vad();

    /// Opens the stream, unless it is open and alive. A selected microphone that has gone gives way to the default
    /// one, and the setting is cleared.
    Result<void> start_microphone_stream();

    /// Drops a recording in progress.
    void stop_microphone_stream();

    bool is_open() const { return is_open_; }

    Result<std::future<bool>> start_recording(VadMode vad_mode);
    Result<Samples> stop_recording();

    /// Each of these reopens an open stream. When that fails the old channel or detector stays.
    Result<void> switch_microphone();
    Result<void> switch_channel(std::optional<std::uint16_t> channel);
    Result<void> switch_vad_backend(VadBackend backend);

private:
    struct ResolvedDevice {
        /// Null for the system's default.
        platform::AudioEndpointPtr device;
        std::optional<std::string> missing_name;
    };

    Result<std::unique_ptr<AudioRecorder>> create_audio_recorder(VadBackend backend) const;
    ResolvedDevice resolve_input_device();
    void invalidate_device_cache() { device_cache_.reset(); }
    void forget_missing_microphone(const std::string& name);

    AudioEnvironment environment_;
    RecorderCallbacks callbacks_;
    std::unique_ptr<AudioRecorder> recorder_;
    std::optional<ListedDevice> device_cache_;
    bool is_open_ = false;
};

}  // namespace quenlix
