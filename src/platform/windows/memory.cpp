#include "platform/memory.h"

#include <malloc.h>

namespace quenlix::platform {

void keep_heap_small() {
    // The Windows heap gives freed blocks back to the system by itself.
}

void release_free_memory() {
    _heapmin();
}

}  // namespace quenlix::platform
