/*
 * Passes lines from whisper.cpp, ggml and the library itself to one shared callback, and holds
 * back an error line that the same thread has announced beforehand.
 */
#include "logging.h"

#include <utility>

#include <whisper.h>

#include "base/guarded.h"

namespace vocalith {
namespace {

struct Receiver {
    vocalith_log_callback callback;
    void* user_data;
};

quenlix::Guarded<Receiver> receiver;
// Survives lines of lower levels: only an error on this thread uses it up.
thread_local bool is_next_error_expected = false;

void forward_line(ggml_log_level level, const char* message, void*) {
    switch (level) {
        case GGML_LOG_LEVEL_ERROR:
            if (std::exchange(is_next_error_expected, false)) return;
            return write_log(VOCALITH_LOG_ERROR, message);
        case GGML_LOG_LEVEL_WARN: return write_log(VOCALITH_LOG_WARN, message);
        // Every load prints some forty of these.
        case GGML_LOG_LEVEL_INFO: return write_log(VOCALITH_LOG_DEBUG, message);
        // Debug lines can quote what was said.
        default: return;
    }
}

}  // namespace

void set_log_callback(vocalith_log_callback callback, void* user_data) {
    *receiver.lock() = {callback, user_data};
    whisper_log_set(forward_line, nullptr);
}

void drop_next_error_line() {
    is_next_error_expected = true;
}

// Callback and user data are copied together, so a concurrent change cannot pair the old one with
// the new. A null callback drops the line.
void write_log(std::uint32_t level, const char* message) {
    if (const auto [callback, user_data] = receiver.copy(); callback) callback(level, message, user_data);
}

}  // namespace vocalith
