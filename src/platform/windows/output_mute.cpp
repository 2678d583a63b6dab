#include "platform/output_mute.h"

#include <endpointvolume.h>
#include <mmdeviceapi.h>
#include <wrl/client.h>

#include "platform/windows/win32.h"

namespace quenlix::platform {
namespace {

using Microsoft::WRL::ComPtr;

/// Null when there is no output device.
ComPtr<IAudioEndpointVolume> default_output_volume() {
    ComPtr<IMMDeviceEnumerator> devices;
    ComPtr<IMMDevice> device;
    ComPtr<IAudioEndpointVolume> volume;
    if (SUCCEEDED(CoCreateInstance(__uuidof(MMDeviceEnumerator), nullptr, CLSCTX_ALL, IID_PPV_ARGS(&devices))) &&
        SUCCEEDED(devices->GetDefaultAudioEndpoint(eRender, eMultimedia, &device))) {
        device->Activate(__uuidof(IAudioEndpointVolume), CLSCTX_ALL, nullptr, &volume);
    }
    return volume;
}

class EndpointMute final : public OutputMute {
public:
    std::optional<bool> is_muted() override {
        const ComApartment apartment;
        const auto volume = default_output_volume();
        BOOL muted = FALSE;
        if (!volume || FAILED(volume->GetMute(&muted))) return std::nullopt;
        return muted != FALSE;
    }

    void set_system_mute(bool mute) override {
        const ComApartment apartment;
        if (const auto volume = default_output_volume()) volume->SetMute(mute, nullptr);
    }
};

}  // namespace

std::unique_ptr<OutputMute> create_output_mute() {
    return std::make_unique<EndpointMute>();
}

}  // namespace quenlix::platform
