#include "platform/memory.h"

#include <malloc.h>

namespace quenlix::platform {

void keep_heap_small() {
    // The Windows heap gives freed blocks back to the system by itself.
}

void keep_web_engine_small() {
    // WebView2's runtime manages its engine's compilers itself.
}

void release_free_memory() {
    _heapmin();
}

}  // namespace quenlix::platform
