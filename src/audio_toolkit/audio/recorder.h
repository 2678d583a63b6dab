#pragma once

#include <future>
#include <thread>

#include "audio_toolkit/audio/input_stream.h"
#include "audio_toolkit/audio/recorder_commands.h"
#include "audio_toolkit/audio/recording_builder.h"
#include "base/channel.h"

namespace quenlix {

/// One microphone. While it is open a worker thread keeps the device running, so that a recording starts at once.
/// For one thread at a time.
class AudioRecorder {
public:
    AudioRecorder(const platform::AudioHost& host, const Clock& clock, VadGate gate, RecorderCallbacks callbacks);
    ~AudioRecorder() { close(); }

    /// Takes effect at the next `open`. None averages all channels.
    void select_channel(std::optional<std::uint16_t> channel) { selected_channel_ = channel; }

    /// A null device means the system's default. Does nothing when already open, unless the stream has failed.
    Result<void> open(platform::AudioEndpointPtr device);

    /// Drops a recording in progress. The recorder can be opened again.
    void close();

    /// Whether it was opened but records no more, as after the device was unplugged.
    bool has_failed() const { return commands_ && (stream_failed_ || commands_->is_finished()); }

    /// The answer becomes true once the first samples have been processed, or false if the recording ends first.
    Result<std::future<bool>> start(VadMode vad_mode);
    Result<Samples> stop();

private:
    Result<void> send(Cmd command);
    void run_microphone_worker(const platform::AudioEndpoint& device, Reply<std::optional<Result<void>>> started);

    const platform::AudioHost& host_;
    const Clock& clock_;
    std::optional<std::uint16_t> selected_channel_;

    // While there is a worker, these three are its alone.
    VadGate gate_;
    RecorderCallbacks callbacks_;
    std::optional<CachedInputConfig> input_config_cache_;

    std::atomic<bool> stream_failed_ = false;
    /// Present from a successful `open` to `close`.
    std::optional<Channel<Cmd>> commands_;
    std::jthread worker_;
};

}  // namespace quenlix
