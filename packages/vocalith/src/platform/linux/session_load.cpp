#include "platform/session_load.h"

#include "platform/linux/process_stat.h"
#include "platform/linux/sessions.h"

#include <unistd.h>

#include <algorithm>

namespace vocalith {

int busy_processes_beside_us() {
    return busy_processes_of_session(getsid(0), getpid());
}

bool shares_processors_by_session() {
    return true;
}

int busy_processes_of_session(pid_t session, pid_t except) {
    const auto stats = read_process_stats();
    return static_cast<int>(std::ranges::count_if(stats, [&](const ProcessStat& stat) {
        return stat.id != except && stat.session == session && stat.state == 'R';
    }));
}

}  // namespace vocalith
