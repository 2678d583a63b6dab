#include "platform/session_load.h"

#include "platform/linux/sessions.h"

#include <unistd.h>

#include <charconv>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <string_view>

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
        // After the name, which may hold anything up to its last parenthesis: the state, the parent, the group and
        // the session.
        std::ifstream file(entry.path() / "stat");
        std::string line;
        if (!std::getline(file, line)) continue;
        const auto name_end = line.rfind(')');
        if (name_end == std::string::npos) continue;
        std::istringstream fields(line.substr(name_end + 1));
        char state = 0;
        long parent = 0, group = 0, its_session = 0;
        if (fields >> state >> parent >> group >> its_session && its_session == session && state == 'R') ++busy;
    }
    return busy;
}

}  // namespace vocalith
