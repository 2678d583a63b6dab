#include "platform/processor_times.h"

#include <windows.h>

namespace vocalith {
namespace {

/// Windows counts processor time in steps of 100 ns.
std::chrono::nanoseconds to_duration(const FILETIME& time) {
    const auto steps = (static_cast<std::uint64_t>(time.dwHighDateTime) << 32) | time.dwLowDateTime;
    return std::chrono::nanoseconds(steps * 100);
}

}  // namespace

std::optional<ProcessorTimes> read_processor_times() {
    // Every processor's time added up; the kernel's time holds the idle time.
    FILETIME idle{}, kernel{}, user{};
    FILETIME created{}, ended{}, own_kernel{}, own_user{};
    if (!GetSystemTimes(&idle, &kernel, &user) ||
        !GetProcessTimes(GetCurrentProcess(), &created, &ended, &own_kernel, &own_user)) {
        return std::nullopt;
    }
    return ProcessorTimes{.all = to_duration(kernel) + to_duration(user),
                          .idle = to_duration(idle),
                          .own = to_duration(own_kernel) + to_duration(own_user)};
}

}  // namespace vocalith
