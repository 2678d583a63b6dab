#include "backend.h"

#include <mutex>

#include <ggml-backend-impl.h>

#include "base/path.h"
#include "platform/module.h"

struct vocalith_device {
    ggml_backend_dev_t processor = nullptr;
};

namespace vocalith {
namespace {

std::mutex mutex;
vocalith_device cpu;

// What ggml's own loader does, but with the file's wide name on Windows: it takes a narrow one there, in a code page
// that cannot spell every folder.
ggml_backend_reg_t load_backend(const std::filesystem::path& file) {
    void* module = load_module(file);
    if (!module) return nullptr;
    using Score = int (*)();
    using Init = ggml_backend_reg_t (*)();
    // A score of 0 means that this processor lacks the module's instructions.
    const auto score = reinterpret_cast<Score>(module_function(module, "ggml_backend_score"));
    const auto init = reinterpret_cast<Init>(module_function(module, "ggml_backend_init"));
    const auto backend = init && !(score && score() == 0) ? init() : nullptr;
    if (!backend || backend->api_version != GGML_BACKEND_API_VERSION) {
        unload_module(module);
        return nullptr;
    }
    ggml_backend_register(backend);
    return backend;
}

}  // namespace

Outcome<void> load_cpu_backend(const std::filesystem::path& folder) {
    const std::lock_guard lock(mutex);
    if (cpu.processor) return {};
    // Never the working folder, which may be anybody's.
    if (folder.empty()) return fail(VOCALITH_BACKEND_ERROR, "the library's folder is unknown");

    for (const char* name : {"vocalith-cpu-avx2", "vocalith-cpu-baseline"}) {
        const auto module = quenlix::with_suffix(folder / name, VOCALITH_MODULE_SUFFIX);
        if (const auto backend = load_backend(module)) {
            cpu.processor = ggml_backend_reg_dev_get(backend, 0);
            return {};
        }
    }
    return fail(VOCALITH_BACKEND_ERROR, "no backend module could be loaded from {}", folder);
}

vocalith_device* cpu_device() {
    const std::lock_guard lock(mutex);
    return cpu.processor ? &cpu : nullptr;
}

Outcome<void> describe_device(vocalith_device* device, vocalith_device_info& info) {
    if (!device || device != cpu_device()) return fail(VOCALITH_INVALID_ARGUMENT, "unknown device");
    ggml_backend_dev_props properties{};
    ggml_backend_dev_get_props(device->processor, &properties);
    info.name = properties.name;
    info.description = properties.description;
    info.kind = kCpuBackendName;
    info.memory_total = properties.memory_total;
    info.memory_free = properties.memory_free;
    info.type = VOCALITH_DEVICE_CPU;
    return {};
}

}  // namespace vocalith
