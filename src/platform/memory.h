#pragma once

namespace quenlix::platform {

/// Hands the heap's unused pages back to the system. Takes milliseconds; safe on any thread.
void release_free_memory();

}  // namespace quenlix::platform
