#pragma once

#include "base/channel.h"
#include "base/executor.h"

namespace quenlix::testing {

/// Stands in for the main thread: jobs wait until the test runs them.
class ManualExecutor final : public Executor {
public:
    void post(Job job) override { jobs_.send(std::move(job)); }

    /// Runs the queued jobs, and those that they queue.
    void run_pending() {
        while (const auto job = jobs_.try_receive()) (*job)();
    }

private:
    Channel<Job> jobs_;
};

}  // namespace quenlix::testing
