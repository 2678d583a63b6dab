#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "base/describe.h"
#include "base/result.h"
#include "settings/enumerations.h"
#include "vocalith_binding/devices.h"

// Where the engines compute. Everything here is safe on any thread.

namespace quenlix {

struct AppSettings;
using vocalith_binding::NativeDeviceInfo;

struct GpuDeviceOption {
    /// The device's identity, which is what the settings store.
    std::string id;
    std::string name;
    std::uint64_t total_vram_mb = 0;
};

constexpr auto describe(Type<GpuDeviceOption>) {
    return record("GpuDeviceOption", field("id", &GpuDeviceOption::id), field("name", &GpuDeviceOption::name),
                  field("total_vram_mb", &GpuDeviceOption::total_vram_mb));
}

struct AvailableAccelerators {
    std::vector<std::string> vocalith;
    std::vector<std::string> ort;
    std::vector<GpuDeviceOption> gpu_devices;
};

constexpr auto describe(Type<AvailableAccelerators>) {
    return record("AvailableAccelerators", field("vocalith", &AvailableAccelerators::vocalith),
                  field("ort", &AvailableAccelerators::ort), field("gpu_devices", &AvailableAccelerators::gpu_devices));
}

/// Emulated on an ARM64 machine, the program never uses a GPU.
enum class Host { Native, Arm64Emulated };
Host current_host();

/// Once, before any native model is loaded. A failure is logged, and the ONNX engines work regardless.
void init_native_backends();

/// Takes effect with the next load.
void apply_accelerator_settings(const AppSettings& settings);

std::vector<NativeDeviceInfo> list_native_devices(Host host = current_host());
void log_native_devices();

/// Lists the devices now, so that the settings page need not wait for it.
void warm_up_native_devices();

/// None leaves the choice to the library.
std::optional<NativeDeviceInfo> resolve_gpu_device(VocalithAcceleratorSetting accelerator,
                                                   const std::optional<std::string>& identity,
                                                   Host host = current_host());

Result<NativeDeviceInfo> select_device_by_index(std::uint64_t index);

/// The choices as they are now.
AvailableAccelerators find_accelerators(Host host);

/// The choices as they were when first asked for.
const AvailableAccelerators& available_accelerators();

}  // namespace quenlix
