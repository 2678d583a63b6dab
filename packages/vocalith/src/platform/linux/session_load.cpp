#include "platform/session_load.h"

#include "platform/linux/process_stat.h"
#include "platform/linux/sessions.h"

#include <unistd.h>

#include <charconv>
#include <filesystem>
#include <map>
#include <string>

namespace vocalith {

BusySessions busy_sessions() {
    return busy_sessions_beside(getsid(0), getpid());
}

bool shares_processors_by_session() {
    return true;
}

BusySessions busy_sessions_beside(pid_t session, pid_t except) {
    BusySessions busy;
    std::map<pid_t, int> others;
    std::error_code error;
    for (const auto& entry : std::filesystem::directory_iterator("/proc", error)) {
        const std::string name = entry.path().filename().string();
        int process = 0;
        if (std::from_chars(name.data(), name.data() + name.size(), process).ec != std::errc() || process == except) {
            continue;
        }
        const auto stat = read_process_stat(entry.path() / "stat");
        if (!stat || stat->state != 'R') continue;
        if (stat->session == session) {
            ++busy.beside_us;
        } else {
            ++others[stat->session];
        }
    }
    for (const auto& [other, processes] : others) busy.others.push_back(processes);
    return busy;
}

}  // namespace vocalith
