/*
 * Lists the sound devices that miniaudio finds and wraps them as endpoints that can be queried,
 * recorded from or played on. An endpoint holds a name and perhaps an id but no connection:
 * listing and format queries each open a session of their own, which closes when they return.
 * Recording and playing are passed on with the same id, and a null id stands for the default
 * device all the way down.
 */
#include "platform/audio_host.h"

#include <algorithm>
#include <optional>

#include "base/text.h"
#include "platform/miniaudio/capture.h"
#include "platform/miniaudio/playback.h"
#include "platform/miniaudio/session.h"

namespace quenlix::platform {
namespace {

using miniaudio::check;
using miniaudio::Session;

Result<std::vector<ma_device_info>> enumerate(AudioDirection direction) {
    ASSIGN_OR_RETURN(const auto session, Session::connect());
    ma_device_info* devices = nullptr;
    ma_uint32 count = 0;
    // miniaudio takes the playback list first and the capture list second; the pair left null is
    // not reported.
    RETURN_IF_ERROR(check(direction == AudioDirection::Input
                              ? ma_context_get_devices(session->context(), nullptr, nullptr, &devices, &count)
                              : ma_context_get_devices(session->context(), &devices, &count, nullptr, nullptr)));
    // The array belongs to the session's context, so it is copied before the session closes on
    // return.
    return std::vector(devices, devices + count);
}

class MiniaudioEndpoint final : public AudioEndpoint {
public:
    /// Without an id it stands for whichever device is the default.
    MiniaudioEndpoint(std::string_view name, std::optional<ma_device_id> id) : name_(to_valid_utf8(name)), id_(id) {}

    std::string name() const override { return name_; }

    /// Rate and channels are the device's own. The format is always float, to which miniaudio converts every other.
    Result<InputConfig> default_input_config() const override {
        ASSIGN_OR_RETURN(const auto session, Session::connect());
        ma_device_info info{};
        RETURN_IF_ERROR(check(ma_context_get_device_info(session->context(), ma_device_type_capture, id(), &info)));
        if (info.nativeDataFormatCount == 0) return fail("The device reports no format");
        const auto& native = info.nativeDataFormats[0];
        return InputConfig{native.sampleRate, static_cast<std::uint16_t>(native.channels), SampleFormat::F32};
    }

    Result<std::vector<InputConfigRange>> supported_input_configs() const override {
        ASSIGN_OR_RETURN(const InputConfig config, default_input_config());
        // A range of one rate: a device at 48000 Hz gives 48000 to 48000.
        return std::vector{InputConfigRange{config.sample_rate, config.sample_rate, config.channels, config.format}};
    }

    Result<std::unique_ptr<InputStream>> build_input_stream(const InputConfig& config,
                                                            InputListener& listener) const override {
        return miniaudio::open_capture(id(), config, listener);
    }

    Result<void> play(const Sound& sound, std::stop_token stop) const override {
        return miniaudio::play_sound(id(), sound, std::move(stop));
    }

private:
    // Points into this endpoint, so it must not be kept beyond the endpoint's life.
    const ma_device_id* id() const { return id_ ? &*id_ : nullptr; }

    std::string name_;
    std::optional<ma_device_id> id_;
};

class MiniaudioHost final : public AudioHost {
public:
    // Null both when the devices cannot be listed and when none is marked as default. The id found
    // is left out on purpose, so the endpoint stands for the default at the time of use, while its
    // name stays that of the device found now.
    AudioEndpointPtr default_device(AudioDirection direction) const override {
        const auto devices = enumerate(direction);
        if (!devices) return nullptr;
        const auto found = std::ranges::find_if(*devices, &ma_device_info::isDefault);
        return found == devices->end() ? nullptr : std::make_shared<MiniaudioEndpoint>(found->name, std::nullopt);
    }

    Result<std::vector<AudioEndpointPtr>> devices(AudioDirection direction) const override {
        ASSIGN_OR_RETURN(const auto found, enumerate(direction));
        std::vector<AudioEndpointPtr> endpoints;
        for (const ma_device_info& info : found) {
            endpoints.push_back(std::make_shared<MiniaudioEndpoint>(info.name, info.id));
        }
        return endpoints;
    }
};

}  // namespace

std::unique_ptr<AudioHost> create_audio_host() {
    return std::make_unique<MiniaudioHost>();
}

}  // namespace quenlix::platform
