#pragma once

namespace quenlix::platform {

/// Keeps the heap from holding on to memory that it has freed. Called once, before any other thread starts.
void keep_heap_small();

/// Has the web engine, here and in the page processes that it starts, do without its optimising compiler. Called
/// once, before any other thread starts.
void keep_web_engine_small();

/// Hands the heap's unused pages back to the system. Takes milliseconds; safe on any thread.
void release_free_memory();

}  // namespace quenlix::platform
