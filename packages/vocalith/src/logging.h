#pragma once

#include <cstdint>

#include "vocalith.h"

namespace vocalith {

/// Sends our lines, and those of whisper.cpp and ggml, to the callback. Safe on any thread.
void set_log_callback(vocalith_log_callback callback, void* user_data);

void write_log(std::uint32_t level, const char* message);

/// Leaves out the next error line that whisper.cpp writes on this thread: the report of a stop that we asked for.
void drop_next_error_line();

}  // namespace vocalith
