#pragma once

#include <atomic>
#include <functional>

#include "base/guarded.h"
#include "platform/audio_host.h"
#include "platform/output_mute.h"

namespace quenlix::testing {

/// A microphone that delivers what the test feeds it, or a loudspeaker that remembers what it played.
/// In between, a running stream delivers empty buffers, so that the recorder can pause it.
class ScriptedDevice final : public platform::AudioEndpoint {
public:
    explicit ScriptedDevice(std::string name, platform::InputConfig config = {16000, 1});

    /// Both return false when no stream is running.
    bool feed(std::span<const float> interleaved);
    bool report_error();

    bool is_open() const { return listener_.copy() != nullptr; }
    int times_opened() const { return times_opened_; }
    std::vector<platform::Sound> played() const { return played_.copy(); }

    // Change these only while no other thread opens the device.
    Result<platform::InputConfig> default_config;
    Result<std::vector<platform::InputConfigRange>> ranges;
    /// Runs as a stream is built, and can make that fail.
    std::function<Result<void>()> on_open = [] { return Result<void>(); };
    /// Runs as a stream is closed.
    std::function<void()> on_close = [] {};

    /// Stops the empty buffers.
    std::atomic<bool> stalled = false;

    std::string name() const override { return name_; }
    Result<platform::InputConfig> default_input_config() const override { return default_config; }
    Result<std::vector<platform::InputConfigRange>> supported_input_configs() const override { return ranges; }
    Result<std::unique_ptr<platform::InputStream>> build_input_stream(const platform::InputConfig& config,
                                                                      platform::InputListener& listener) const override;
    Result<void> play(const platform::Sound& sound, std::stop_token stop) const override;

private:
    class Stream;

    std::string name_;
    mutable Guarded<platform::InputListener*> listener_;
    mutable std::atomic<int> times_opened_ = 0;
    mutable Guarded<std::vector<platform::Sound>> played_;
};

/// The first device of each direction is the default.
class ScriptedHost final : public platform::AudioHost {
public:
    /// The device lives as long as the host, also when it is unplugged.
    ScriptedDevice& add_microphone(std::string name, platform::InputConfig config = {16000, 1});
    ScriptedDevice& add_loudspeaker(std::string name);

    /// Takes it off the list, and fails its stream and every later one.
    void unplug(ScriptedDevice& device);

    std::atomic<bool> listing_fails = false;

    platform::AudioEndpointPtr default_device(platform::AudioDirection direction) const override;
    Result<std::vector<platform::AudioEndpointPtr>> devices(platform::AudioDirection direction) const override;

private:
    struct Entry {
        platform::AudioDirection direction;
        std::shared_ptr<ScriptedDevice> device;
        bool plugged_in = true;
    };

    std::vector<platform::AudioEndpointPtr> plugged_in(platform::AudioDirection direction) const;

    Guarded<std::vector<Entry>> entries_;
};

class FakeOutputMute final : public platform::OutputMute {
public:
    std::atomic<bool> muted = false;

    platform::OutputState default_output() override { return {"speakers", muted}; }
    void set_system_mute(const std::string& /*device_id*/, bool mute) override { muted = mute; }
};

}  // namespace quenlix::testing
