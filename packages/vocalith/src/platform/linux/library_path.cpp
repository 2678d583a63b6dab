/*
 * Asks the dynamic linker which loaded object holds the address of a static in this code.
 */
#include "platform/library_path.h"

#include <dlfcn.h>

namespace vocalith {

std::filesystem::path library_path() {
    static const char anchor = 0;
    Dl_info library{};
    return dladdr(&anchor, &library) != 0 ? library.dli_fname : "";
}

}  // namespace vocalith
