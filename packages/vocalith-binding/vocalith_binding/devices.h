#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "vocalith_binding/error.h"

struct vocalith_device;

namespace vocalith_binding {

enum class DeviceType { Cpu, Gpu, IntegratedGpu, Accelerator, Unknown };

struct NativeDeviceInfo {
    /// The position in the library's list; none for the device of a model.
    std::optional<std::uint32_t> index;
    std::string name;
    std::string description;
    /// A word such as "cpu" or "accel".
    std::string kind;
    std::optional<std::string> id;
    /// In bytes.
    std::uint64_t memory_total = 0;
    std::uint64_t memory_free = 0;
    /// The library's, for as long as the process lives.
    vocalith_device* handle = nullptr;
    DeviceType type = DeviceType::Unknown;

    bool is_gpu() const { return type == DeviceType::Gpu || type == DeviceType::IntegratedGpu; }
    const std::string& display_name() const { return description.empty() ? name : description; }
};

/// Once per process, before a model is loaded.
BindingResult<void> init_backends_default();

/// In the library's order, without the devices that it cannot describe.
std::vector<NativeDeviceInfo> list_native_devices();

BindingResult<NativeDeviceInfo> read_device_info(vocalith_device* device);

}  // namespace vocalith_binding
