#include "platform/session_load.h"

#include "platform/linux/process_stat.h"
#include "platform/linux/sessions.h"

#include <unistd.h>

#include <charconv>
#include <filesystem>
#include <string>

namespace vocalith {

int busy_processes_beside_us() {
    return busy_processes_of_session(getsid(0), getpid());
}

bool shares_processors_by_session() {
    return true;
}

int busy_processes_of_session(pid_t session, pid_t except) {
    int busy = 0;
    std::error_code error;
    for (const auto& entry : std::filesystem::directory_iterator("/proc", error)) {
        const std::string name = entry.path().filename().string();
        int process = 0;
        if (std::from_chars(name.data(), name.data() + name.size(), process).ec != std::errc() || process == except) {
            continue;
        }
        const auto stat = read_process_stat(entry.path() / "stat");
        if (stat && stat->session == session && stat->state == 'R') ++busy;
    }
    return busy;
}

}  // namespace vocalith
