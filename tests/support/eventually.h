#pragma once

#include <functional>
#include <thread>

#include "base/clock.h"

namespace quenlix::testing {

/// Whether the condition comes true. The limit only ends a failing test, so it is generous.
[[nodiscard]] inline bool eventually(const std::function<bool()>& condition, Duration limit = 30s) {
    const Instant deadline = system_clock().now() + limit;
    while (!condition()) {
        if (system_clock().now() > deadline) return false;
        std::this_thread::sleep_for(2ms);
    }
    return true;
}

}  // namespace quenlix::testing
