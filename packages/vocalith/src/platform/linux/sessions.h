#pragma once

#include <sys/types.h>

#include <mutex>
#include <unordered_map>

namespace vocalith {

/// Counts the threads of a session's processes that are running or waiting to run. A process's state is its first
/// thread's, which often waits while the others work, so the threads of a process of many are read one by one: at some
/// 10 µs a thread, only those of one that ran since the last count or was busy then, since a desktop's session holds a
/// thousand threads or so, most of them idle. Safe on any thread.
class SessionThreads {
public:
    /// Of the processes of `session`, less `except`.
    int busy(pid_t session, pid_t except);

private:
    /// A process of many threads at the last count.
    struct Seen {
        long long start_ticks = 0;
        long long processor_ticks = 0;
        int busy = 0;
    };

    std::mutex mutex_;
    std::unordered_map<pid_t, Seen> seen_;
};

}  // namespace vocalith
