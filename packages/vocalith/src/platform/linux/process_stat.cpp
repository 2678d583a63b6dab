#include "platform/linux/process_stat.h"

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
    std::istringstream fields(line.substr(name_end + 1));
    if (!(fields >> stat.state >> stat.parent >> stat.group >> stat.session)) return std::nullopt;
    return stat;
}

}  // namespace vocalith
