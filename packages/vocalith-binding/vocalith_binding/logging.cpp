#include "vocalith_binding/logging.h"

#include "base/executor.h"
#include "base/log.h"
#include "vocalith_binding/marshalling.h"

namespace vocalith_binding {
namespace {

constexpr quenlix::Logger kLog{"vocalith_binding"};

void log_line(std::uint32_t level, std::string line) {
    while (line.ends_with('\n')) line.pop_back();
    switch (level) {
        case VOCALITH_LOG_INFO:
        case VOCALITH_LOG_CONTINUED: return kLog.info("{}", line);
        case VOCALITH_LOG_WARN: return kLog.warn("{}", line);
        case VOCALITH_LOG_ERROR: return kLog.error("{}", line);
        case VOCALITH_LOG_DEBUG: return kLog.debug("{}", line);
    }
}

void native_log_callback(std::uint32_t level, const char* message, void*) {
    if (message) quenlix::run_guarded([=] { log_line(level, copy_text(message)); });
}

}  // namespace

void install_log_callback() {
    vocalith_log_set(native_log_callback, nullptr);
}

}  // namespace vocalith_binding
