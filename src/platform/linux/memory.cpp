#include "platform/memory.h"

#include <cstdlib>

#include <malloc.h>

namespace quenlix::platform {
namespace {

// glibc's own starting values. Naming them stops glibc raising them after each large block is freed: raised, they let
// each of the many per-thread arenas keep tens of megabytes at its end, which even malloc_trim leaves in place.
constexpr int kThresholdBytes = 128 * 1024;
// The model runtimes start well over a hundred threads, and glibc would give each its own arena, up to eight per core,
// every one of them holding its own free scraps. Few of those threads allocate at the same time.
constexpr int kArenas = 4;

}  // namespace

void keep_heap_small() {
    mallopt(M_MMAP_THRESHOLD, kThresholdBytes);
    mallopt(M_TRIM_THRESHOLD, kThresholdBytes);
    mallopt(M_ARENA_MAX, kArenas);
}

void keep_web_engine_small() {
    // The pages' scripts answer clicks and draw a few bars, which the engine's first compiler runs fast enough. The
    // optimising one kept about 3.5 MB of its code and data in the page process all day. A value set by the user stays.
    setenv("JSC_useDFGJIT", "false", /*replace=*/0);
}

void release_free_memory() {
    malloc_trim(0);
}

}  // namespace quenlix::platform
