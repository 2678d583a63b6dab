/*
 * Jobs wait in one queue, and each worker takes the oldest, runs it without the lock and comes
 * back for more. The mutex guards the queue, the idle count and the thread list.
 */
#include "base/thread_pool.h"

#include <utility>

namespace quenlix {
namespace {

constexpr std::size_t kMostThreads = 128;

}  // namespace

ThreadPool::~ThreadPool() {
    stop_.request_stop();
    // A running job may still post another, and with it start a thread.
    const auto take_threads = [this] {
        const std::lock_guard lock(mutex_);
        return std::exchange(threads_, {});
    };
    // Each dropped list joins its threads here, after the lock is released, since the workers need
    // it to finish.
    while (!take_threads().empty()) {
    }
}

void ThreadPool::post(Job job) {
    const std::lock_guard lock(mutex_);
    jobs_.push_back(std::move(job));
    // A woken worker counts as idle until it has the lock, so the queue is compared with the idle
    // count: two jobs queued for one idle thread start another.
    if (jobs_.size() > idle_threads_ && threads_.size() < kMostThreads) threads_.emplace_back([this] { work(); });
    job_queued_.notify_one();
}

void ThreadPool::work() {
    std::unique_lock lock(mutex_);
    while (true) {
        ++idle_threads_;
        // After a stop request this still returns true while jobs are queued, so they are run
        // before the thread ends.
        const bool has_job = job_queued_.wait(lock, stop_token(), [this] { return !jobs_.empty(); });
        --idle_threads_;
        if (!has_job) return;

        Job job = std::move(jobs_.front());
        jobs_.pop_front();
        lock.unlock();
        // The job is destroyed with this statement, before the lock is taken again, so its
        // captures may post to the pool as they go.
        run_guarded(std::exchange(job, nullptr));
        lock.lock();
    }
}

}  // namespace quenlix
