#include "platform/memory.h"

#include <malloc.h>

namespace quenlix::platform {

void release_free_memory() {
    malloc_trim(0);
}

}  // namespace quenlix::platform
