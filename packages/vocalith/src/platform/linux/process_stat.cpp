#include "platform/linux/process_stat.h"

#include <algorithm>
#include <fstream>
#include <sstream>

namespace vocalith {

std::optional<ProcessStat> read_process_stat(const std::filesystem::path& file) {
    std::ifstream stream(file);
    std::string line;
    if (!std::getline(stream, line)) return std::nullopt;
    // The name may hold any character, parentheses too: it ends at the last one.
    const auto name_start = line.find('(');
    const auto name_end = line.rfind(')');
    if (name_start == std::string::npos || name_end == std::string::npos || name_end < name_start) return std::nullopt;
    ProcessStat stat{.name = line.substr(name_start + 1, name_end - name_start - 1)};
    if (!(std::istringstream(line.substr(0, name_start)) >> stat.id)) return std::nullopt;
    std::istringstream fields(line.substr(name_end + 1));
    if (!(fields >> stat.state >> stat.parent >> stat.group >> stat.session)) return std::nullopt;
    return stat;
}

std::vector<ProcessStat> read_process_stats() {
    std::vector<ProcessStat> stats;
    std::error_code error;
    for (const auto& entry : std::filesystem::directory_iterator("/proc", error)) {
        const std::string name = entry.path().filename().string();
        if (name.empty() || !std::ranges::all_of(name, [](char letter) { return letter >= '0' && letter <= '9'; })) {
            continue;
        }
        if (auto stat = read_process_stat(entry.path() / "stat")) stats.push_back(std::move(*stat));
    }
    return stats;
}

}  // namespace vocalith
