#include "vocalith_binding/devices.h"

#include "vocalith_binding/marshalling.h"

namespace vocalith_binding {

BindingResult<void> init_backends_default() {
    return check_status(vocalith_init_backends_default(), "init_backends_default");
}

std::vector<NativeDeviceInfo> list_native_devices() {
    std::vector<NativeDeviceInfo> devices;
    const std::int32_t count = vocalith_device_count();
    for (std::int32_t index = 0; index < count; ++index) {
        vocalith_device* const handle = vocalith_device_get(index);
        if (!handle) continue;
        if (auto device = read_device_info(handle)) {
            device->index = index;
            devices.push_back(std::move(*device));
        }
    }
    return devices;
}

BindingResult<NativeDeviceInfo> read_device_info(vocalith_device* device) {
    auto record = new_record(vocalith_device_info_init);
    RETURN_IF_ERROR(check_status(vocalith_device_get_info(device, &record), "device_get_info"));
    return NativeDeviceInfo{
        .name = copy_text(record.name),
        .description = copy_text(record.description),
        .kind = copy_text(record.kind),
        .id = copy_nonempty_text(record.id),
        .memory_total = record.memory_total,
        .memory_free = record.memory_free,
        .handle = device,
        .type = record.type <= VOCALITH_DEVICE_ACCELERATOR ? static_cast<DeviceType>(record.type) : DeviceType::Unknown,
    };
}

}  // namespace vocalith_binding
