#pragma once

#include <memory>
#include <optional>
#include <string>

namespace quenlix::platform {

struct OutputState {
    /// Empty when it cannot be read, and then stands for whichever device is the default.
    std::string device_id;
    /// None when it cannot be read.
    std::optional<bool> muted;
};

/// The mute switches of the output devices. Safe on any thread; failures are silent.
class OutputMute {
public:
    virtual ~OutputMute() = default;

    /// On Windows the rendering endpoint in the multimedia role.
    virtual OutputState default_output() = 0;
    virtual void set_system_mute(const std::string& device_id, bool mute) = 0;
};

/// Touches no sound server until it is used.
std::unique_ptr<OutputMute> create_output_mute();

}  // namespace quenlix::platform
