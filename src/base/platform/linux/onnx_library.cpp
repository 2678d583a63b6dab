#include "base/platform/onnx_library.h"

#include <filesystem>

#include <dlfcn.h>
#include <onnxruntime_c_api.h>

namespace quenlix::os {

Result<const OrtApiBase*> open_onnx_library() {
    std::error_code error;
    const std::filesystem::path program = std::filesystem::read_symlink("/proc/self/exe", error);
    if (error) return fail("Failed to load ONNX Runtime: the program's own path is unknown: {}", error.message());
    // Never closed: sessions and the runtime's own threads may live until the process ends.
    void* const library = dlopen((program.parent_path() / "libonnxruntime.so.1").c_str(), RTLD_NOW | RTLD_LOCAL);
    if (library == nullptr) return fail("Failed to load ONNX Runtime: {}", dlerror());
    using GetApiBase = const OrtApiBase* (*)();
    const auto get_api_base = reinterpret_cast<GetApiBase>(dlsym(library, "OrtGetApiBase"));
    if (get_api_base == nullptr) return fail("Failed to load ONNX Runtime: {}", dlerror());
    return get_api_base();
}

}  // namespace quenlix::os
