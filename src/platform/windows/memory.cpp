#include "platform/memory.h"

#include <malloc.h>

namespace quenlix::platform {

void release_free_memory() {
    _heapmin();
}

}  // namespace quenlix::platform
