#pragma once

#include "base/result.h"

struct OrtApiBase;

namespace quenlix::os {

/// Opens ONNX Runtime's library, shipped beside the program, for the rest of the process. Call it once.
Result<const OrtApiBase*> open_onnx_library();

}  // namespace quenlix::os
