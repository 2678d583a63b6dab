#include "platform/processor_times.h"

#include <windows.h>

#include <algorithm>
#include <bit>
#include <thread>

namespace vocalith {
namespace {

/// Windows counts processor time in steps of 100 ns.
std::chrono::nanoseconds to_duration(const FILETIME& time) {
    const auto steps = (static_cast<std::uint64_t>(time.dwHighDateTime) << 32) | time.dwLowDateTime;
    return std::chrono::nanoseconds(steps * 100);
}

}  // namespace

int usable_processor_count() {
    // Those of the process's group of processors that its affinity allows.
    DWORD_PTR process = 0, system = 0;
    if (GetProcessAffinityMask(GetCurrentProcess(), &process, &system) && process != 0) return std::popcount(process);
    return static_cast<int>(std::max(1u, std::thread::hardware_concurrency()));
}

std::optional<double> processor_time_limit() {
    // The job that holds the process, a container's among them, may cap the share of all the system's processor
    // cycles that its threads take, in cycles of each 10,000; a weighted share is no cap.
    constexpr DWORD kCapped = JOB_OBJECT_CPU_RATE_CONTROL_ENABLE | JOB_OBJECT_CPU_RATE_CONTROL_HARD_CAP;
    JOBOBJECT_CPU_RATE_CONTROL_INFORMATION rate{};
    if (!QueryInformationJobObject(nullptr, JobObjectCpuRateControlInformation, &rate, sizeof(rate), nullptr) ||
        (rate.ControlFlags & kCapped) != kCapped || rate.CpuRate == 0) {
        return std::nullopt;
    }
    return rate.CpuRate / 10'000.0 * GetActiveProcessorCount(ALL_PROCESSOR_GROUPS);
}

std::optional<ProcessorTimes> read_processor_times() {
    // Every processor's time added up, those that the process may not run on too, which Windows tells apart only
    // through an interface of its own that it may change; the kernel's time holds the idle time.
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
