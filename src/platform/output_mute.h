#pragma once

#include <memory>
#include <optional>

namespace quenlix::platform {

/// The mute switch of whichever output device is the system's default at the time of the call (on Windows the
/// IAudioEndpointVolume of the rendering endpoint in the multimedia role). Safe on any thread; failures are silent.
class OutputMute {
public:
    virtual ~OutputMute() = default;

    /// None when the state cannot be read.
    virtual std::optional<bool> is_muted() = 0;
    virtual void set_system_mute(bool mute) = 0;
};

/// Touches no sound server until it is used.
std::unique_ptr<OutputMute> create_output_mute();

}  // namespace quenlix::platform
