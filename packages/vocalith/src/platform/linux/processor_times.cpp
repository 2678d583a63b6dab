#include "platform/processor_times.h"

#include <sched.h>
#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <charconv>
#include <fstream>
#include <sstream>
#include <string>
#include <string_view>
#include <thread>

#include "platform/linux/processor_quota.h"
#include "platform/linux/processor_statistics.h"

namespace vocalith {
namespace {

/// The processors that the calling thread may run on, and so the process, unless somebody moved the thread; none on a
/// machine of more processors than the set holds, where it may run on any.
std::optional<cpu_set_t> affinity() {
    cpu_set_t processors;
    CPU_ZERO(&processors);
    if (sched_getaffinity(0, sizeof(processors), &processors) != 0 || CPU_COUNT(&processors) == 0) return std::nullopt;
    return processors;
}

}  // namespace

int usable_processor_count() {
    if (const auto processors = affinity()) return CPU_COUNT(&*processors);
    return static_cast<int>(std::max(1u, std::thread::hardware_concurrency()));
}

std::optional<double> processor_time_limit() {
    std::ifstream groups("/proc/self/cgroup");
    std::ifstream mounts("/proc/self/mountinfo");
    return processor_quota(processor_groups(groups, mounts));
}

std::optional<ProcessorTicks> processor_ticks(std::istream& statistics, const std::function<bool(int)>& counts) {
    // After the line that adds up every processor, a line for each: its ticks of user, nice, system, idle, iowait,
    // irq, softirq and steal time, and of the guests', which the user and nice times already hold.
    std::optional<ProcessorTicks> ticks;
    for (std::string line; std::getline(statistics, line);) {
        constexpr std::string_view prefix = "cpu";
        if (!line.starts_with(prefix)) continue;
        int processor = 0;
        const auto [end, error] = std::from_chars(line.data() + prefix.size(), line.data() + line.size(), processor);
        if (error != std::errc() || !counts(processor)) continue;

        std::istringstream fields(line.substr(end - line.data()));
        long long user = 0, nice = 0, system = 0, idle = 0, iowait = 0, irq = 0, softirq = 0, steal = 0;
        if (!(fields >> user >> nice >> system >> idle >> iowait >> irq >> softirq >> steal)) return std::nullopt;
        if (!ticks) ticks.emplace();
        ticks->all += user + nice + system + idle + iowait + irq + softirq + steal;
        ticks->idle += idle + iowait;
    }
    return ticks;
}

std::optional<ProcessorTimes> read_processor_times() {
    using namespace std::chrono;
    const auto processors = affinity();
    std::ifstream statistics("/proc/stat");
    const auto ticks = processor_ticks(statistics, [&processors](int processor) {
        return !processors || (processor < CPU_SETSIZE && CPU_ISSET(processor, &*processors));
    });
    const long ticks_per_second = sysconf(_SC_CLK_TCK);
    timespec own{};
    if (!ticks || ticks_per_second <= 0 || clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &own) != 0) return std::nullopt;

    const auto time = [ticks_per_second](long long count) {
        return duration_cast<nanoseconds>(duration<double>(static_cast<double>(count) / ticks_per_second));
    };
    return ProcessorTimes{
        .all = time(ticks->all), .idle = time(ticks->idle), .own = seconds(own.tv_sec) + nanoseconds(own.tv_nsec)};
}

}  // namespace vocalith
