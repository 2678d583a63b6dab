#pragma once

#include "status.h"

namespace vocalith {

inline constexpr const char* kCpuBackendName = "cpu";

/// Loads the fastest of the modules beside the library that this processor can run. Safe on any thread.
Outcome<void> load_cpu_backend();

/// The only device there is; null until its backend is loaded.
vocalith_device* cpu_device();

Outcome<void> describe_device(vocalith_device* device, vocalith_device_info& info);

}  // namespace vocalith
