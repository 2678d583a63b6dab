#include "platform/output_mute.h"

#include <endpointvolume.h>
#include <mmdeviceapi.h>
#include <wrl/client.h>

#include "base/handle.h"
#include "base/platform/windows/wide_text.h"
#include "platform/windows/win32.h"

namespace quenlix::platform {
namespace {

using Microsoft::WRL::ComPtr;

/// The default one for an empty id. Null when there is no such device.
ComPtr<IMMDevice> output_device(const std::string& id) {
    ComPtr<IMMDeviceEnumerator> devices;
    ComPtr<IMMDevice> device;
    if (FAILED(CoCreateInstance(__uuidof(MMDeviceEnumerator), nullptr, CLSCTX_ALL, IID_PPV_ARGS(&devices)))) return {};
    if (id.empty()) {
        devices->GetDefaultAudioEndpoint(eRender, eMultimedia, &device);
    } else {
        devices->GetDevice(to_wide(id).c_str(), &device);
    }
    return device;
}

std::string id_of(IMMDevice& device) {
    wchar_t* text = nullptr;
    if (FAILED(device.GetId(&text))) return "";
    const Handle<wchar_t, CoTaskMemFree> id(text);
    return from_wide(id.get());
}

ComPtr<IAudioEndpointVolume> volume_of(const ComPtr<IMMDevice>& device) {
    ComPtr<IAudioEndpointVolume> volume;
    if (device) device->Activate(__uuidof(IAudioEndpointVolume), CLSCTX_ALL, nullptr, &volume);
    return volume;
}

class EndpointMute final : public OutputMute {
public:
    OutputState default_output() override {
        const ComApartment apartment;
        const auto device = output_device("");
        const auto volume = volume_of(device);
        BOOL muted = FALSE;
        if (!volume || FAILED(volume->GetMute(&muted))) return {};
        return {id_of(*device.Get()), muted != FALSE};
    }

    void set_system_mute(const std::string& device_id, bool mute) override {
        const ComApartment apartment;
        if (const auto volume = volume_of(output_device(device_id))) volume->SetMute(mute, nullptr);
    }
};

}  // namespace

std::unique_ptr<OutputMute> create_output_mute() {
    return std::make_unique<EndpointMute>();
}

}  // namespace quenlix::platform
