#include "vocalith_engines/onnx/runtime.h"

#include "base/onnx_runtime.h"
#include "base/onnx_telemetry.h"

namespace vocalith_engines::runtime {

const OrtApi& api() {
    return *quenlix::onnx_runtime().value();
}

EngineResult<void> check(OrtStatus* status) {
    if (status == nullptr) return {};
    std::string message = api().GetErrorMessage(status);
    api().ReleaseStatus(status);
    return failure(EngineError::Kind::OnnxRuntime, std::move(message));
}

EngineResult<Owned<OrtEnv>> open_environment() {
    // A library that cannot be opened is no error of the runtime's, which some engines word as an inference error.
    if (const auto& runtime = quenlix::onnx_runtime(); !runtime) return failure(EngineError::Kind::Io, runtime.error());
    ASSIGN_OR_RETURN(auto environment, create<OrtEnv>(api().CreateEnv, ORT_LOGGING_LEVEL_ERROR, "vocalith-engines"));
    RETURN_IF_ERROR(check(api().DisableTelemetryEvents(environment.get())));
    return environment;
}

}  // namespace vocalith_engines::runtime
