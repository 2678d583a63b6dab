#include "platform/miniaudio/capture.h"

#include <atomic>

#include "platform/miniaudio/session.h"

#ifndef _WIN32
#include "platform/linux/pulse_library.h"
#endif

namespace quenlix::platform::miniaudio {
namespace {

/// A short period keeps starts and stops quick; many of them let the capture thread be late without losing sound.
constexpr ma_uint32 kPeriodMilliseconds = 10;
constexpr ma_uint32 kPeriods = 100;

#ifndef _WIN32
/// miniaudio asks PulseAudio for a standard channel map in place of the device's own. The inputs of an audio interface
/// would then change places, and those that the standard map does not name would fall silent.
/// Put in place only once the library is open.
pa_channel_map* keep_channel_map(pa_channel_map* device_map, unsigned channels, pa_channel_map_def_t standard) {
    if (device_map->channels == channels) return device_map;
    return pulse_library()->channel_map_init_extend(device_map, channels, standard);
}
#endif

class Capture final : public InputStream {
public:
    explicit Capture(InputListener& listener) : listener_(listener) {}
    ~Capture() override { closing_ = true; }

    Result<void> open(const ma_device_id* id, const InputConfig& input) {
        ma_device_config config = ma_device_config_init(ma_device_type_capture);
        config.capture.pDeviceID = id;
        config.capture.format = ma_format_f32;
        config.capture.channels = input.channels;
        // A blank map takes the channels as they come. Without one they are mixed into a loudspeaker layout.
        ma_channel blank_map[MA_MAX_CHANNELS] = {};
        config.capture.pChannelMap = blank_map;
        config.sampleRate = input.sample_rate;
        config.periodSizeInMilliseconds = kPeriodMilliseconds;
        config.periods = kPeriods;
        config.noFixedSizedCallback = true;
        config.dataCallback = on_data;
        config.notificationCallback = on_notification;
        config.pUserData = this;
        config.pulse.pStreamNameCapture = "Dictation";

        ASSIGN_OR_RETURN(session_, Session::connect());
#ifndef _WIN32
        const auto& pulse = pulse_library();
        if (!pulse) return fail_with(pulse.error());
        session_->context()->pulse.pa_channel_map_init_extend = reinterpret_cast<ma_proc>(keep_channel_map);
#endif
        RETURN_IF_ERROR(session_->open_device(config));
#ifndef _WIN32
        // miniaudio does not notice when PulseAudio kills the stream of an unplugged device.
        pulse->stream_set_state_callback(
            static_cast<pa_stream*>(session_->device()->pulse.pStreamCapture),
            [](pa_stream* stream, void* self) {
                if (pulse_library()->stream_get_state(stream) == PA_STREAM_FAILED) {
                    static_cast<Capture*>(self)->report_failure();
                }
            },
            this);
#endif
        return {};
    }

    Result<void> start() override {
        return check(ma_device_start(session_->device()));
    }

private:
    static void on_data(ma_device* device, void* /*output*/, const void* input, ma_uint32 frames) {
        const std::span samples(static_cast<const float*>(input), std::size_t{frames} * device->capture.channels);
        static_cast<Capture*>(device->pUserData)->listener_.input_data_callback(std::as_bytes(samples));
    }

    static void on_notification(const ma_device_notification* notification) {
        if (notification->type != ma_device_notification_type_stopped) return;
        static_cast<Capture*>(notification->pDevice->pUserData)->report_failure();
    }

    void report_failure() {
        if (!closing_) listener_.input_error_callback();
    }

    InputListener& listener_;
    std::atomic<bool> closing_ = false;
    std::unique_ptr<Session> session_;
};

}  // namespace

Result<std::unique_ptr<InputStream>> open_capture(const ma_device_id* id, const InputConfig& config,
                                                  InputListener& listener) {
    if (config.format != SampleFormat::F32) return fail("only float samples are offered");
    auto capture = std::make_unique<Capture>(listener);
    RETURN_IF_ERROR(capture->open(id, config));
    return capture;
}

}  // namespace quenlix::platform::miniaudio
