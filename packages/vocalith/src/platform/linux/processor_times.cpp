#include "platform/processor_times.h"

#include <time.h>
#include <unistd.h>

#include <fstream>
#include <string>

namespace vocalith {

std::optional<ProcessorTimes> read_processor_times() {
    using namespace std::chrono;
    // The first line adds up every processor's time, in ticks: user, nice, system, idle, iowait, irq, softirq,
    // steal. A processor that waits for the disk is free for a computation.
    std::ifstream statistics("/proc/stat");
    std::string label;
    long long user = 0, nice = 0, system = 0, idle = 0, iowait = 0, irq = 0, softirq = 0, steal = 0;
    if (!(statistics >> label >> user >> nice >> system >> idle >> iowait >> irq >> softirq >> steal) ||
        label != "cpu") {
        return std::nullopt;
    }
    const long ticks_per_second = sysconf(_SC_CLK_TCK);
    timespec own{};
    if (ticks_per_second <= 0 || clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &own) != 0) return std::nullopt;

    const auto ticks = [ticks_per_second](long long count) {
        return duration_cast<nanoseconds>(duration<double>(static_cast<double>(count) / ticks_per_second));
    };
    return ProcessorTimes{.all = ticks(user + nice + system + idle + iowait + irq + softirq + steal),
                          .idle = ticks(idle + iowait),
                          .own = seconds(own.tv_sec) + nanoseconds(own.tv_nsec)};
}

}  // namespace vocalith
