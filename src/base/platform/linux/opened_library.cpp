/*
 * Puts the system's dlopen, dlsym and dlclose behind Results.
 */
#include "base/platform/linux/opened_library.h"

#include <dlfcn.h>

namespace quenlix::os {

Result<OpenedLibrary> OpenedLibrary::open(const char* name) {
    // RTLD_NOW resolves every function at once, so a missing dependency fails here and not at a
    // later call.
    void* handle = dlopen(name, RTLD_NOW | RTLD_LOCAL);
    // The system's message begins with the name.
    if (handle == nullptr) return fail("Could not open {}", dlerror());
    return OpenedLibrary(handle);
}

// The handle keeps its value, so neither this object nor a copy may be used afterwards.
void OpenedLibrary::close() const {
    dlclose(handle_);
}

Result<void*> OpenedLibrary::find_address(const char* name) const {
    void* address = dlsym(handle_, name);
    if (address == nullptr) return fail("The library has no function {}", name);
    return address;
}

}  // namespace quenlix::os
