#include "platform/memory.h"

#include <malloc.h>

namespace quenlix::platform {

namespace {

// glibc's own starting values. Naming them stops glibc raising them after each large block is freed: raised, they let
// each of the many per-thread arenas keep tens of megabytes at its end, which even malloc_trim leaves in place.
constexpr int kThresholdBytes = 128 * 1024;

}  // namespace

void keep_heap_small() {
    mallopt(M_MMAP_THRESHOLD, kThresholdBytes);
    mallopt(M_TRIM_THRESHOLD, kThresholdBytes);
}

void release_free_memory() {
    malloc_trim(0);
}

}  // namespace quenlix::platform
