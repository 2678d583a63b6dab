/*
 * Passes the dynamic loader's handle from loading through lookup to unloading.
 */
#include "platform/module.h"

#include <dlfcn.h>

namespace vocalith {

void* load_module(const std::filesystem::path& file) {
    // Unresolved functions fail here, not at their first call.
    return dlopen(file.c_str(), RTLD_NOW | RTLD_LOCAL);
}

void* module_function(void* module, const char* name) {
    return dlsym(module, name);
}

void unload_module(void* module) {
    dlclose(module);
}

}  // namespace vocalith
