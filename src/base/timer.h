#pragma once

#include <condition_variable>
#include <mutex>
#include <optional>
#include <thread>

#include "base/clock.h"
#include "base/executor.h"

namespace quenlix {

/// Runs one job after a delay, on a thread of its own. Safe on any thread, the job's included.
/// Destruction drops a pending job and waits for a running one, so declare it after what the job uses.
class Timer {
public:
    explicit Timer(const Clock& clock);

    /// Replaces the pending job, if any.
    void start(Duration delay, Job job);

    /// Drops the pending job. One that has already begun runs on.
    void cancel();

private:
    struct Pending {
        Instant due;
        Job job;
    };

    void run(const std::stop_token& stop);

    const Clock& clock_;
    std::mutex mutex_;
    std::condition_variable_any changed_;
    std::optional<Pending> pending_;
    std::jthread thread_;
};

}  // namespace quenlix
