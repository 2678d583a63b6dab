#pragma once

#include <string_view>

#include "audio_toolkit/audio/capture_state.h"
#include "platform/audio_host.h"

namespace quenlix {

/// Spares a reopened device the search for its configuration.
struct CachedInputConfig {
    std::string device_name;
    platform::InputConfig config;
};

/// Capture goes on for as long as this lives.
struct CaptureStream {
    std::unique_ptr<CaptureState> state;
    /// Last, so that it stops before the state that it writes to goes.
    std::unique_ptr<platform::InputStream> stream;
};

/// The device's default rate, in the best sample format that it offers at that rate.
Result<platform::InputConfig> choose_input_config(const platform::AudioEndpoint& device);

/// Builds a stream and starts it. `stream_failed` must outlive it.
Result<CaptureStream> build_input_stream(const platform::AudioEndpoint& device,
                                         std::optional<CachedInputConfig>& input_config_cache,
                                         std::optional<std::uint16_t> selected_channel,
                                         std::atomic<bool>& stream_failed);

/// Whether an error text says that the system denies the program the microphone.
bool is_permission_denied_error(std::string_view text);

}  // namespace quenlix
