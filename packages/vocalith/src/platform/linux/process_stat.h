#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include <sys/types.h>

namespace vocalith {

/// Of a process's or a thread's `stat` file under /proc.
struct ProcessStat {
    /// The process's or the thread's.
    pid_t id = 0;
    std::string name;
    /// 'R' while it runs or waits to run.
    char state = 0;
    pid_t parent = 0;
    pid_t group = 0;
    pid_t session = 0;
    /// The process's threads; a thread's `stat` file gives its process's.
    int threads = 0;
    /// The system's ticks of processor time that it used, the threads' added up for a process.
    long long processor_ticks = 0;
    /// When it started, in the system's ticks since the system did: a process's id may be given again once it ends.
    long long start_ticks = 0;

    /// Whether it runs or waits to run; for a process, whether its first thread does.
    bool is_running() const { return state == 'R'; }
};

/// None where the process or the thread is gone.
std::optional<ProcessStat> read_process_stat(const std::filesystem::path& file);

/// Of every process now, less those that are gone before theirs is read.
std::vector<ProcessStat> read_process_stats();

/// Of every thread of `process` now, less those that are gone before theirs is read; none where it is gone.
std::vector<ProcessStat> read_thread_stats(pid_t process);

}  // namespace vocalith
