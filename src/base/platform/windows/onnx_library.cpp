#include "base/platform/onnx_library.h"

#include <onnxruntime_c_api.h>

namespace quenlix::os {

// Here the program links the DLL, which Windows loads from the program's folder as the program starts.
Result<const OrtApiBase*> open_onnx_library() {
    return OrtGetApiBase();
}

}  // namespace quenlix::os
