#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/audio_host.h"

// Devices are chosen and stored by name. Every call here lists them afresh, and may block.

namespace quenlix {

struct ListedDevice {
    std::string name;
    platform::AudioEndpointPtr device;
};

/// In the system's order. A device whose name cannot be read is listed as "Unknown".
Result<std::vector<ListedDevice>> list_devices(const platform::AudioHost& host, platform::AudioDirection direction);

/// The first listed device of exactly this name; null when there is none.
Result<platform::AudioEndpointPtr> find_device(const platform::AudioHost& host, platform::AudioDirection direction,
                                               std::string_view name);

/// How many channels a recording from this microphone ("default" in any case for the system's) would choose from.
/// One for a microphone that is not there.
Result<std::uint16_t> microphone_channels(const platform::AudioHost& host, std::string_view name);

}  // namespace quenlix
