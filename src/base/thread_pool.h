#pragma once

#include <condition_variable>
#include <deque>
#include <mutex>
#include <stop_token>
#include <thread>
#include <vector>

#include "base/executor.h"

namespace quenlix {

/// Runs jobs that may block, also on one another: a thread is added whenever none is free.
/// Destruction requests a stop, runs what is still queued and joins the threads.
class ThreadPool final : public Executor {
public:
    ~ThreadPool() override;

    void post(Job job) override;

    /// Requested when the pool is being destroyed; jobs that wait for long pass it to their waits.
    std::stop_token stop_token() const { return stop_.get_token(); }

private:
    void work();

    std::stop_source stop_;
    std::mutex mutex_;
    std::condition_variable_any job_queued_;
    std::deque<Job> jobs_;
    std::size_t idle_threads_ = 0;
    std::vector<std::jthread> threads_;
};

}  // namespace quenlix
