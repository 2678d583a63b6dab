#include "platform/session_load.h"

#include "platform/linux/process_stat.h"
#include "platform/linux/sessions.h"

#include <unistd.h>

#include <algorithm>

namespace vocalith {

int busy_threads_beside_us() {
    static SessionThreads threads;
    return threads.busy(getsid(0), getpid());
}

bool shares_processors_by_session() {
    return true;
}

int SessionThreads::busy(pid_t session, pid_t except) {
    const auto is_running = [](const ProcessStat& stat) { return stat.state == 'R'; };
    const std::scoped_lock lock(mutex_);
    std::unordered_map<pid_t, Seen> seen;
    int busy = 0;
    for (const ProcessStat& process : read_process_stats()) {
        if (process.id == except || process.session != session) continue;
        if (process.threads <= 1) {
            busy += is_running(process) ? 1 : 0;
            continue;
        }
        const Seen now{.start_ticks = process.start_ticks, .processor_ticks = process.processor_ticks};
        const auto before = seen_.find(process.id);
        const bool has_run = before == seen_.end() || before->second != now;
        seen.emplace(process.id, now);
        if (has_run || is_running(process)) {
            busy += static_cast<int>(std::ranges::count_if(read_thread_stats(process.id), is_running));
        }
    }
    seen_ = std::move(seen);
    return busy;
}

}  // namespace vocalith
