#include "vocalith_engines/onnx/runtime.h"

#include "base/onnx_telemetry.h"

namespace vocalith_engines::runtime {

const OrtApi& api() {
    static const OrtApi& instance = *OrtGetApiBase()->GetApi(ORT_API_VERSION);
    return instance;
}

EngineResult<void> check(OrtStatus* status) {
    if (status == nullptr) return {};
    std::string message = api().GetErrorMessage(status);
    api().ReleaseStatus(status);
    return failure(EngineError::Kind::OnnxRuntime, std::move(message));
}

EngineResult<Owned<OrtEnv>> open_environment() {
    ASSIGN_OR_RETURN(auto environment, create<OrtEnv>(api().CreateEnv, ORT_LOGGING_LEVEL_ERROR, "vocalith-engines"));
    RETURN_IF_ERROR(check(api().DisableTelemetryEvents(environment.get())));
    return environment;
}

}  // namespace vocalith_engines::runtime
