/*
 * Turns the accelerator settings and the native library's device list into the choices on offer
 * and the device to use. Every listing passes through `list_native_devices`, which hides GPUs
 * under ARM64 emulation, so the functions built on it agree on what exists. A GPU is stored by an
 * identity text that `find_accelerators` hands out and `resolve_gpu_device` later compares with
 * the devices present.
 */
#include "managers/transcription/accelerators.h"

#include <fmt/format.h>

#include "base/json.h"
#include "managers/model/model_info.h"
#include "managers/transcription/transcription_log.h"
#include "platform/system_info.h"
#include "settings/app_settings.h"
#include "vocalith_binding/logging.h"
#include "vocalith_engines/accelerator.h"

namespace quenlix {
namespace {

using transcription::kLog;
using vocalith_engines::Accelerator;

std::string_view log_text(VocalithAcceleratorSetting setting) {
    switch (setting) {
        case VocalithAcceleratorSetting::Cpu: return "Cpu";
        case VocalithAcceleratorSetting::Gpu: return "Gpu";
        case VocalithAcceleratorSetting::Auto: break;
    }
    // Auto shares this return with any value outside the enumeration.
    return "Auto";
}

Accelerator accelerator_of(OrtAcceleratorSetting setting) {
    switch (setting) {
        case OrtAcceleratorSetting::Cpu: return Accelerator::Cpu;
        case OrtAcceleratorSetting::Cuda: return Accelerator::Cuda;
        case OrtAcceleratorSetting::DirectMl: return Accelerator::DirectMl;
        case OrtAcceleratorSetting::Rocm: return Accelerator::Rocm;
        case OrtAcceleratorSetting::Auto: break;
    }
    return Accelerator::Auto;
}

/// Names a device across runs, which its index does not.
std::string device_identity(const NativeDeviceInfo& device) {
    // The "id" or "name" tag keeps a device whose id is "A" apart from one that has no id and is
    // named "A". Stored settings are compared with this text, so a change to its form would stop
    // them from matching.
    return to_json_text(Json::array({device.kind, device.id ? "id" : "name", device.id.value_or(device.name)}));
}

}  // namespace

Host current_host() {
    // The platform is asked once, on the first call, and the answer holds for the rest of the run.
    static const Host host = platform::is_emulated_on_arm64() ? Host::Arm64Emulated : Host::Native;
    return host;
}

void init_native_backends() {
    vocalith_binding::install_log_callback();
    if (const auto started = vocalith_binding::init_backends_default(); !started) {
        kLog.warn("Failed to initialize vocalith-binding backends: {}", started.error());
    } else if (current_host() == Host::Arm64Emulated) {
        kLog.warn(
            "Windows x64 build is running under emulation on an ARM64 host; disabling Vocalith GPU acceleration and "
            "using CPU");
    }
}

// Only the ONNX Runtime choice is handed on here; the Vocalith preference is merely logged.
void apply_accelerator_settings(const AppSettings& settings) {
    kLog.info("Vocalith accelerator preference: {} (applied on next model load)",
              log_text(settings.vocalith_accelerator));
    const Accelerator accelerator = accelerator_of(settings.ort_accelerator);
    vocalith_engines::set_accelerator(accelerator);
    kLog.info("ORT accelerator set to: {}", to_string(accelerator));
}

std::vector<NativeDeviceInfo> list_native_devices(Host host) {
    auto devices = vocalith_binding::list_native_devices();
    if (host == Host::Arm64Emulated) {
        // This keeps the listed kinds instead of removing known GPU kinds, so a kind not named
        // here is hidden as well.
        std::erase_if(devices, [](const auto& device) { return device.kind != "cpu" && device.kind != "accel"; });
    }
    return devices;
}

void log_native_devices() {
    std::vector<std::string> names;
    for (const auto& device : list_native_devices()) names.push_back(fmt::format("{} ({})", device.name, device.kind));
    kLog.info("vocalith-binding initialized with {} compute device(s): [{}]", names.size(), fmt::join(names, ", "));
}

void warm_up_native_devices() {
    log_native_devices();
    // The result is dropped on purpose: the call fills the static that later callers read.
    available_accelerators();
}

std::optional<NativeDeviceInfo> resolve_gpu_device(VocalithAcceleratorSetting accelerator,
                                                   const std::optional<std::string>& identity, Host host) {
    // Without a stored identity there is nothing to look for, so this returns before any device is
    // listed and without the warning below.
    if (accelerator != VocalithAcceleratorSetting::Gpu || host == Host::Arm64Emulated || !identity) return std::nullopt;
    for (const auto& device : list_native_devices(host)) {
        if (device.is_gpu() && device_identity(device) == *identity) return device;
    }
    kLog.warn("Stored Vocalith GPU device '{}' is no longer available; using automatic device selection", *identity);
    return std::nullopt;
}

Result<NativeDeviceInfo> select_device_by_index(std::uint64_t index) {
    for (const auto& device : list_native_devices()) {
        // The device's own index is compared, not its position in the list, since filtering can
        // leave gaps: after index 0 is removed, index 1 stands at position 0.
        if (device.index != index) continue;
        if (device.is_gpu() || device.type == vocalith_binding::DeviceType::Cpu) return device;
        // The index exists but belongs to neither a GPU nor a CPU, which gets a different message
        // from an unknown index.
        return fail("Device index {} ({}) cannot host a model", index, device.kind);
    }
    return fail("No compute device with index {} (see --list-devices)", index);
}

AvailableAccelerators find_accelerators(Host host) {
    AvailableAccelerators available{.vocalith = {"auto", "cpu", "gpu"}, .ort = {"cpu"}};
    // This matches the filtered list below, which then yields no GPU entries.
    if (host == Host::Arm64Emulated) available.vocalith = {"cpu"};
    for (const auto& device : list_native_devices(host)) {
        if (!device.is_gpu()) continue;
        available.gpu_devices.push_back(
            {device_identity(device), device.display_name(), whole_mebibytes(device.memory_total)});
    }
    return available;
}

const AvailableAccelerators& available_accelerators() {
    // Initialised once, even when several threads ask together. Devices that appear later are seen
    // only through `find_accelerators`.
    static const AvailableAccelerators available = find_accelerators(current_host());
    return available;
}

}  // namespace quenlix
