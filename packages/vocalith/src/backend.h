#pragma once

#include <filesystem>

#include "status.h"

namespace vocalith {

inline constexpr const char* kCpuBackendName = "cpu";

/// Loads the fastest of the modules in the folder (beside the library, for a caller) that this processor can run.
/// Safe on any thread; once one is loaded, later calls do nothing.
Outcome<void> load_cpu_backend(const std::filesystem::path& folder);

/// The only device there is; null until its backend is loaded.
vocalith_device* cpu_device();

Outcome<void> describe_device(vocalith_device* device, vocalith_device_info& info);

}  // namespace vocalith
