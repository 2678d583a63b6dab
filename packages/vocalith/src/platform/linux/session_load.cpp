#include "platform/session_load.h"

#include "platform/linux/process_stat.h"
#include "platform/linux/sessions.h"

#include <unistd.h>

#include <algorithm>

namespace vocalith {

int busy_threads_beside_us() {
    // Never destroyed: a watch's thread may still count as the process exits.
    static auto* const threads = new SessionThreads;
    return threads->busy(getsid(0), getpid());
}

bool shares_processors_by_session() {
    return true;
}

int SessionThreads::busy(pid_t session, pid_t except) {
    const std::scoped_lock lock(mutex_);
    std::unordered_map<pid_t, Seen> seen;
    int busy = 0;
    for (const ProcessStat& process : read_process_stats()) {
        if (process.id == except || process.session != session) continue;
        if (process.threads <= 1) {
            busy += process.is_running() ? 1 : 0;
            continue;
        }
        // The processor time counts in ticks of 10 ms: a process that was busy may not have used one since.
        const auto before = seen_.find(process.id);
        const bool may_be_busy = before == seen_.end() || before->second.busy > 0 ||
                                 before->second.start_ticks != process.start_ticks ||
                                 before->second.processor_ticks != process.processor_ticks || process.is_running();
        int running = 0;
        if (may_be_busy) {
            running = static_cast<int>(std::ranges::count_if(read_thread_stats(process.id), &ProcessStat::is_running));
        }
        seen.emplace(process.id, Seen{process.start_ticks, process.processor_ticks, running});
        busy += running;
    }
    seen_ = std::move(seen);
    return busy;
}

}  // namespace vocalith
