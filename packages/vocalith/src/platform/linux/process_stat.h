#pragma once

#include <filesystem>
#include <optional>
#include <string>

#include <sys/types.h>

namespace vocalith {

/// Of a process's or a thread's `stat` file under /proc.
struct ProcessStat {
    std::string name;
    /// 'R' while it runs or waits to run.
    char state = 0;
    pid_t parent = 0;
    pid_t group = 0;
    pid_t session = 0;
};

/// None where the process or the thread is gone.
std::optional<ProcessStat> read_process_stat(const std::filesystem::path& file);

}  // namespace vocalith
