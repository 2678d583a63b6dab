#pragma once

#include <algorithm>
#include <thread>

namespace quenlix::bench {

/// The processors that the system runs this process on, at least one.
inline int processor_count() {
    return static_cast<int>(std::max(1u, std::thread::hardware_concurrency()));
}

}  // namespace quenlix::bench
