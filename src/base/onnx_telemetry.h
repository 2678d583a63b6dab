#pragma once

#include "base/environment.h"

// Include this wherever an ONNX Runtime environment is created.

namespace quenlix {

/// On Linux the first environment stores a device id and starts uploading usage reports, even if its telemetry events
/// are then turned off. Only this variable prevents that. It is set before main(), while the process has one thread.
inline const bool kOnnxUploaderDisabled = set_environment("ORT_DISABLE_TELEMETRY", "1").has_value();

}  // namespace quenlix
