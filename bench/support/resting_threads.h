#pragma once

#include <algorithm>
#include <chrono>
#include <initializer_list>
#include <thread>

#include <sys/types.h>
#include <unistd.h>

#include "platform/linux/process_stat.h"

namespace quenlix::bench {

/// Whether a thread of `process` other than the calling one is running or waiting to run.
inline bool has_running_threads(pid_t process) {
    return std::ranges::any_of(vocalith::read_thread_stats(process), [calling = gettid()](const auto& thread) {
        return thread.id != calling && thread.is_running();
    });
}

/// Waits, at most `longest`, until no thread of `processes` but the calling one runs. A run's threads wait for the
/// next graph a while after it ends, spinning, and a process's last thread may not yet wait for its next order: the
/// next run of another beside them would share the processors with them, and a library that counts the busy processes
/// of its session would count that one.
inline void wait_for_threads_to_rest(std::initializer_list<pid_t> processes,
                                     std::chrono::milliseconds longest = std::chrono::milliseconds(100)) {
    const auto deadline = std::chrono::steady_clock::now() + longest;
    const auto is_resting = [&] {
        for (const pid_t process : processes) {
            if (has_running_threads(process)) return false;
        }
        return true;
    };
    while (!is_resting() && std::chrono::steady_clock::now() < deadline) {
        std::this_thread::sleep_for(std::chrono::microseconds(500));
    }
}

}  // namespace quenlix::bench
