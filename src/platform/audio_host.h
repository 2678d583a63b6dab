#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <span>
#include <stop_token>
#include <string>
#include <vector>

#include "base/result.h"
#include "platform/sound.h"

// The machine's microphones and loudspeakers. One implementation, in miniaudio/, serves both systems.

namespace quenlix::platform {

enum class AudioDirection { Input, Output };
enum class SampleFormat { I8, I16, I24, I32, U8, F32 };

struct InputConfig {
    std::uint32_t sample_rate = 0;
    std::uint16_t channels = 0;
    SampleFormat format = SampleFormat::F32;

    bool operator==(const InputConfig&) const = default;
};

struct InputConfigRange {
    std::uint32_t min_sample_rate = 0;
    std::uint32_t max_sample_rate = 0;
    std::uint16_t channels = 0;
    SampleFormat format = SampleFormat::F32;
};

/// Called on the stream's capture thread, where nothing may allocate, lock or log.
class InputListener {
public:
    virtual ~InputListener() = default;

    /// Interleaved samples in the stream's format.
    virtual void input_data_callback(std::span<const std::byte> buffer) noexcept = 0;

    /// The device has gone or has stopped by itself.
    virtual void input_error_callback() noexcept = 0;
};

/// Belongs to the thread that built it. Once it is destroyed its listener is called no more.
class InputStream {
public:
    virtual ~InputStream() = default;

    virtual Result<void> start() = 0;
};

/// Names a device, which may have gone since. Safe on any thread; every call but `name` may block.
class AudioEndpoint {
public:
    virtual ~AudioEndpoint() = default;

    /// Not unique, and empty when the system cannot tell.
    virtual std::string name() const = 0;

    /// For input devices. The listener must outlive the stream.
    virtual Result<InputConfig> default_input_config() const = 0;
    virtual Result<std::vector<InputConfigRange>> supported_input_configs() const = 0;
    virtual Result<std::unique_ptr<InputStream>> build_input_stream(const InputConfig& config,
                                                                    InputListener& listener) const = 0;

    /// For output devices. Returns when the sound has been heard to its end, or when a stop is requested.
    virtual Result<void> play(const Sound& sound, std::stop_token stop) const = 0;
};

using AudioEndpointPtr = std::shared_ptr<const AudioEndpoint>;

/// Safe on any thread. Every call asks the system afresh, and may block.
class AudioHost {
public:
    virtual ~AudioHost() = default;

    /// Null when there is none.
    virtual AudioEndpointPtr default_device(AudioDirection direction) const = 0;
    virtual Result<std::vector<AudioEndpointPtr>> devices(AudioDirection direction) const = 0;
};

/// Touches no sound server until it is used.
std::unique_ptr<AudioHost> create_audio_host();

}  // namespace quenlix::platform
