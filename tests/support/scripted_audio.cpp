/*
 * Plays the part of a sound system in memory: a host hands out scripted devices, and a started
 * stream links one device to the caller's listener. The link is `listener_`, a pointer behind a
 * lock that is null while no stream runs. Fed samples, reported errors and the pump's empty
 * buffers go through it, with the lock held during the callback.
 */
#include "support/scripted_audio.h"

#include <thread>

#include "base/clock.h"

namespace quenlix::testing {

using platform::AudioDirection;
using platform::AudioEndpointPtr;

class ScriptedDevice::Stream final : public platform::InputStream {
public:
    Stream(const ScriptedDevice& device, platform::InputListener& listener) : device_(device), listener_(listener) {}
    ~Stream() override {
        // Runs while the listener is still attached. Clearing the pointer then waits for a
        // callback in progress, and the pump finds null from there on, until `pump_` is destroyed
        // after this body, which stops and joins the thread.
        device_.on_close();
        *device_.listener_.lock() = nullptr;
    }

    Result<void> start() override {
        *device_.listener_.lock() = &listener_;
        // Counts starts, so a stream that is built but never started leaves it alone.
        ++device_.times_opened_;
        pump_ = std::jthread([this](std::stop_token stop) {
            while (system_clock().sleep_for(1ms, stop)) {
                const auto listener = device_.listener_.lock();
                if (*listener && !device_.stalled) (*listener)->input_data_callback({});
            }
        });
        return {};
    }

private:
    const ScriptedDevice& device_;
    platform::InputListener& listener_;
    std::jthread pump_;
};

ScriptedDevice::ScriptedDevice(std::string name, platform::InputConfig config)
    : default_config(config),
      ranges(std::vector<platform::InputConfigRange>{
          {config.sample_rate, config.sample_rate, config.channels, config.format}}),
      name_(std::move(name)) {}

bool ScriptedDevice::feed(std::span<const float> interleaved) {
    const auto listener = listener_.lock();
    if (*listener) (*listener)->input_data_callback(std::as_bytes(interleaved));
    return *listener != nullptr;
}

bool ScriptedDevice::report_error() {
    const auto listener = listener_.lock();
    if (*listener) (*listener)->input_error_callback();
    return *listener != nullptr;
}

Result<std::unique_ptr<platform::InputStream>> ScriptedDevice::build_input_stream(
    const platform::InputConfig& /*config*/, platform::InputListener& listener) const {
    RETURN_IF_ERROR(on_open());
    return std::make_unique<Stream>(*this, listener);
}

Result<void> ScriptedDevice::play(const platform::Sound& sound, std::stop_token /*stop*/) const {
    played_.lock()->push_back(sound);
    return {};
}

ScriptedDevice& ScriptedHost::add_microphone(std::string name, platform::InputConfig config) {
    const auto device = std::make_shared<ScriptedDevice>(std::move(name), config);
    entries_.lock()->push_back({AudioDirection::Input, device});
    return *device;
}

ScriptedDevice& ScriptedHost::add_loudspeaker(std::string name) {
    const auto device = std::make_shared<ScriptedDevice>(std::move(name));
    entries_.lock()->push_back({AudioDirection::Output, device});
    return *device;
}

void ScriptedHost::unplug(ScriptedDevice& device) {
    const auto entries = entries_.lock();
    // Clears the flag of this device's entry only; one unplugged earlier stays so. The entry
    // remains in the list and keeps the device alive for the caller's reference.
    for (Entry& entry : *entries) entry.plugged_in &= entry.device.get() != &device;
    // Set before the error is reported, so that a listener that answers the error by reopening
    // already meets the failure.
    device.on_open = [] { return fail("the device is gone"); };
    device.report_error();
}

std::vector<AudioEndpointPtr> ScriptedHost::plugged_in(AudioDirection direction) const {
    std::vector<AudioEndpointPtr> found;
    for (const Entry& entry : entries_.copy()) {
        if (entry.plugged_in && entry.direction == direction) found.push_back(entry.device);
    }
    return found;
}

// The order of adding decides: with microphones A and B, A is the default, and unplugging A makes
// it B.
AudioEndpointPtr ScriptedHost::default_device(AudioDirection direction) const {
    const auto found = plugged_in(direction);
    return found.empty() ? nullptr : found.front();
}

Result<std::vector<AudioEndpointPtr>> ScriptedHost::devices(AudioDirection direction) const {
    if (listing_fails) return fail("the sound system is busy");
    return plugged_in(direction);
}

}  // namespace quenlix::testing
