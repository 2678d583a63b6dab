/*
 * Opens ONNX Runtime, asks it for the interface that this program was compiled against, and keeps
 * the outcome, a failure included, in a static.
 */
#include "base/onnx_runtime.h"

#include <onnxruntime_cxx_api.h>

#include "base/platform/onnx_library.h"

namespace quenlix {
namespace {

Result<const OrtApi*> open_runtime() {
    ASSIGN_OR_RETURN(const OrtApiBase* const entry, os::open_onnx_library());
    // Null when the library is older than the headers used here.
    const OrtApi* const api = entry->GetApi(ORT_API_VERSION);
    if (api == nullptr) {
        return fail("Failed to load ONNX Runtime: version {} does not offer version {} of its interface",
                    entry->GetVersionString(), ORT_API_VERSION);
    }
    Ort::InitApi(api);
    return api;
}

}  // namespace

const Result<const OrtApi*>& onnx_runtime() {
    static const Result<const OrtApi*> api = open_runtime();
    return api;
}

}  // namespace quenlix
