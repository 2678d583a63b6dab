#pragma once

#include <functional>
#include <mutex>
#include <optional>
#include <stop_token>

#include "base/clock.h"
#include "base/guarded.h"

namespace quenlix {

/// Lets deliveries take turns, and tells the one that has its turn when another is waiting. Safe on any thread.
class Turns {
public:
    struct Turn {
        std::unique_lock<std::timed_mutex> lock;
        /// Stopped once another wants a turn, which is a reason to finish.
        std::stop_token next_is_waiting;
    };

    Turn take();

    /// None once `limit` has passed.
    std::optional<Turn> try_take(Duration limit);

private:
    struct Waiting {
        int count = 0;
        std::stop_source holder;
    };

    std::optional<Turn> take(const std::function<bool(std::timed_mutex&)>& lock);

    std::timed_mutex turn_;
    Guarded<Waiting> waiting_;
};

}  // namespace quenlix
