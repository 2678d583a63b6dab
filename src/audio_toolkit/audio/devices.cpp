/*
 * Finds audio endpoints by name in a fresh listing, and derives a microphone's channel count from
 * the configuration that a recording would choose. Errors from the host are passed on, while a
 * missing device is an ordinary result.
 */
#include "audio_toolkit/audio/devices.h"

#include <algorithm>

#include "audio_toolkit/audio/input_stream.h"
#include "base/text.h"

namespace quenlix {

using platform::AudioDirection;
using platform::AudioEndpointPtr;

Result<std::vector<ListedDevice>> list_devices(const platform::AudioHost& host, AudioDirection direction) {
    ASSIGN_OR_RETURN(const auto devices, host.devices(direction));
    std::vector<ListedDevice> listing;
    for (const AudioEndpointPtr& device : devices) {
        std::string name = device->name();
        // The substitute takes part in lookups like a real name, so `find_device` can return an
        // unnamed device for "Unknown".
        listing.push_back({name.empty() ? "Unknown" : std::move(name), device});
    }
    return listing;
}

Result<AudioEndpointPtr> find_device(const platform::AudioHost& host, AudioDirection direction, std::string_view name) {
    ASSIGN_OR_RETURN(const auto listing, list_devices(host, direction));
    const auto found = std::ranges::find(listing, name, &ListedDevice::name);
    return found == listing.end() ? nullptr : found->device;
}

Result<std::uint16_t> microphone_channels(const platform::AudioHost& host, std::string_view name) {
    AudioEndpointPtr device;
    // Checked before the listing, so a device that is itself called "Default" cannot be reached by
    // name here.
    if (to_ascii_lower(name) == "default") {
        device = host.default_device(AudioDirection::Input);
    } else {
        ASSIGN_OR_RETURN(device,
                         find_device(host, AudioDirection::Input, name).context("Failed to list audio devices"));
    }
    if (!device) return 1;
    ASSIGN_OR_RETURN(const auto config, choose_input_config(*device).context("Failed to get microphone config"));
    return config.channels;
}

}  // namespace quenlix
