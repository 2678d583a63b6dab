#include "backend.h"

#include <mutex>

#include <ggml-backend.h>

#include "base/path.h"
#include "platform/library_path.h"

struct vocalith_device {
    ggml_backend_dev_t processor = nullptr;
};

namespace vocalith {
namespace {

std::mutex mutex;
vocalith_device cpu;

}  // namespace

Outcome<void> load_cpu_backend() {
    const std::lock_guard lock(mutex);
    if (cpu.processor) return {};
    // Never the working folder, which may be anybody's.
    const auto folder = library_path().parent_path();
    if (folder.empty()) return fail(VOCALITH_BACKEND_ERROR, "the library's folder is unknown");

    for (const char* name : {"vocalith-cpu-avx2", "vocalith-cpu-baseline"}) {
        const auto module = quenlix::with_suffix(folder / name, VOCALITH_MODULE_SUFFIX);
        if (const auto backend = ggml_backend_load(quenlix::to_utf8(module).c_str())) {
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
