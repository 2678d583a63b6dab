#pragma once

#include <memory>

#include <onnxruntime_c_api.h>

#include "vocalith_engines/error.h"

// ONNX Runtime's C interface. The engines reach it only through session.h.

namespace vocalith_engines::runtime {

/// Only once `open_environment` has succeeded.
const OrtApi& api();

/// Takes the status of a call; a failure is the ONNX Runtime error.
EngineResult<void> check(OrtStatus* status);

struct Release {
    void operator()(OrtEnv* object) const { api().ReleaseEnv(object); }
    void operator()(OrtMemoryInfo* object) const { api().ReleaseMemoryInfo(object); }
    void operator()(OrtModelMetadata* object) const { api().ReleaseModelMetadata(object); }
    void operator()(OrtSession* object) const { api().ReleaseSession(object); }
    void operator()(OrtSessionOptions* object) const { api().ReleaseSessionOptions(object); }
    void operator()(OrtTensorTypeAndShapeInfo* object) const { api().ReleaseTensorTypeAndShapeInfo(object); }
    void operator()(OrtTypeInfo* object) const { api().ReleaseTypeInfo(object); }
    void operator()(OrtValue* object) const { api().ReleaseValue(object); }
};

template <typename T>
using Owned = std::unique_ptr<T, Release>;

/// Calls a function whose last parameter receives its answer.
template <typename T, typename Function, typename... Arguments>
EngineResult<T> query(Function function, Arguments... arguments) {
    T answer{};
    RETURN_IF_ERROR(check(function(arguments..., &answer)));
    return answer;
}

/// The same where the answer is an object to release.
template <typename T, typename Function, typename... Arguments>
EngineResult<Owned<T>> create(Function function, Arguments... arguments) {
    ASSIGN_OR_RETURN(T* const object, query<T*>(function, arguments...));
    return Owned<T>(object);
}

/// Reads the text that `call(allocator, &text)` allocates. Null reads as empty.
template <typename Call>
EngineResult<std::string> allocated_text(Call call) {
    ASSIGN_OR_RETURN(OrtAllocator* const allocator, query<OrtAllocator*>(api().GetAllocatorWithDefaultOptions));
    ASSIGN_OR_RETURN(char* const allocated, query<char*>(call, allocator));
    if (allocated == nullptr) return std::string();
    std::string text = allocated;
    allocator->Free(allocator, allocated);
    return text;
}

/// A share in the process's one environment, with telemetry off. The first opens the runtime's library.
EngineResult<Owned<OrtEnv>> open_environment();

}  // namespace vocalith_engines::runtime
