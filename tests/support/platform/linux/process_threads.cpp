/*
 * Lists the threads of this process from /proc/self/task, where each entry is a directory named
 * after a thread's id.
 */
#include "support/platform/process_threads.h"

#include <filesystem>
#include <string>

namespace quenlix::testing {

std::set<std::uint64_t> process_threads() {
    std::set<std::uint64_t> threads;
    for (const auto& entry : std::filesystem::directory_iterator("/proc/self/task")) {
        threads.insert(std::stoull(entry.path().filename().string()));
    }
    return threads;
}

}  // namespace quenlix::testing
