/*
 * One thread sleeps until a job is pending, then until it is due. Starting or cancelling changes
 * the pending job under the mutex and wakes the thread to look again.
 */
#include "base/timer.h"

#include <utility>

namespace quenlix {

Timer::Timer(const Clock& clock) : clock_(clock), thread_([this](const std::stop_token& stop) { run(stop); }) {}

void Timer::start(Duration delay, Job job) {
    const std::lock_guard lock(mutex_);
    pending_ = Pending{clock_.now() + delay, std::move(job)};
    changed_.notify_one();
}

void Timer::cancel() {
    const std::lock_guard lock(mutex_);
    pending_.reset();
    changed_.notify_one();
}

void Timer::run(const std::stop_token& stop) {
    std::unique_lock lock(mutex_);
    while (changed_.wait(lock, stop, [this] { return pending_.has_value(); })) {
        const Instant due = pending_->due;
        const bool replaced =
            clock_.wait_until(changed_, lock, due, stop, [&] { return !pending_ || pending_->due != due; });
        if (stop.stop_requested()) return;
        if (replaced) continue;

        Job job = std::exchange(pending_, std::nullopt)->job;
        lock.unlock();
        // Runs without the lock, so the job may call start or cancel itself.
        run_guarded(std::exchange(job, nullptr));
        lock.lock();
    }
}

}  // namespace quenlix
