#include "platform/linux/process_stat.h"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <charconv>
#include <string_view>

namespace vocalith {

namespace {

/// The fields of a stat line after the name, one after another. Read so rather than through streams: the busy threads
/// of a session are counted as a pass starts, from a file for each thread.
class Fields {
public:
    explicit Fields(std::string_view text) : text_(text) {}

    bool next(char& letter) {
        skip_spaces();
        if (text_.empty()) return false;
        letter = text_.front();
        text_.remove_prefix(1);
        return true;
    }

    template <typename Number>
    bool next(Number& number) {
        skip_spaces();
        const auto [end, error] = std::from_chars(text_.data(), text_.data() + text_.size(), number);
        if (error != std::errc()) return false;
        text_.remove_prefix(static_cast<std::size_t>(end - text_.data()));
        return true;
    }

private:
    void skip_spaces() {
        const auto start = text_.find_first_not_of(' ');
        text_.remove_prefix(start == std::string_view::npos ? text_.size() : start);
    }

    std::string_view text_;
};

/// Of each folder of `folder` that is named by a number, as /proc's processes and a process's threads are.
std::vector<ProcessStat> read_numbered_stats(const std::filesystem::path& folder) {
    std::vector<ProcessStat> stats;
    std::error_code error;
    for (const auto& entry : std::filesystem::directory_iterator(folder, error)) {
        const std::string name = entry.path().filename().string();
        if (name.empty() || !std::ranges::all_of(name, [](char letter) { return letter >= '0' && letter <= '9'; })) {
            continue;
        }
        if (auto stat = read_process_stat(entry.path() / "stat")) stats.push_back(std::move(*stat));
    }
    return stats;
}

}  // namespace

std::optional<ProcessStat> read_process_stat(const std::filesystem::path& file) {
    const int descriptor = open(file.c_str(), O_RDONLY | O_CLOEXEC);
    if (descriptor < 0) return std::nullopt;
    // A line of some fifty numbers and a name of at most 64 letters.
    std::array<char, 4096> buffer{};
    const ssize_t length = read(descriptor, buffer.data(), buffer.size());
    close(descriptor);
    if (length <= 0) return std::nullopt;
    const std::string_view line(buffer.data(), static_cast<std::size_t>(length));
    // The name may hold any character, parentheses too: it ends at the last one.
    const auto name_start = line.find('(');
    const auto name_end = line.rfind(')');
    if (name_start == std::string_view::npos || name_end == std::string_view::npos || name_end < name_start) {
        return std::nullopt;
    }
    ProcessStat stat{.name = std::string(line.substr(name_start + 1, name_end - name_start - 1))};
    if (!Fields(line.substr(0, name_start)).next(stat.id)) return std::nullopt;
    Fields fields(line.substr(name_end + 1));
    if (!(fields.next(stat.state) && fields.next(stat.parent) && fields.next(stat.group) &&
          fields.next(stat.session))) {
        return std::nullopt;
    }
    long long skipped = 0;
    const auto skip = [&](int count) {
        for (int field = 0; field < count; ++field) {
            if (!fields.next(skipped)) return false;
        }
        return true;
    };
    long long user_ticks = 0;
    long long system_ticks = 0;
    // The terminal to the major faults, the times, the children's times to the niceness, the threads, a timer.
    if (!(skip(7) && fields.next(user_ticks) && fields.next(system_ticks) && skip(4) && fields.next(stat.threads) &&
          skip(1) && fields.next(stat.start_ticks))) {
        return std::nullopt;
    }
    stat.processor_ticks = user_ticks + system_ticks;
    return stat;
}

std::vector<ProcessStat> read_process_stats() {
    return read_numbered_stats("/proc");
}

std::vector<ProcessStat> read_thread_stats(pid_t process) {
    return read_numbered_stats(std::filesystem::path("/proc") / std::to_string(process) / "task");
}

}  // namespace vocalith
