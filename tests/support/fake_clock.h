#pragma once

#include <atomic>

#include "base/clock.h"

namespace quenlix::testing {

/// Time that stands still until a test advances it.
class FakeClock final : public Clock {
public:
    explicit FakeClock(WallTime start = WallTime(1'700'000'000s)) : start_(start) {}

    void advance(Duration duration) { elapsed_ += duration.count(); }

    /// How many threads wait for a deadline. Wait for this before advancing past one that is yet to be computed.
    int waiters() const { return waiters_; }

    /// How many such waits there have been, which tells that a loop has come round again.
    int waits_begun() const { return waits_begun_; }

    Instant now() const override { return Instant(24h) + Duration(elapsed_); }
    WallTime wall_time() const override { return start_ + Duration(elapsed_); }

    bool wait_until(std::condition_variable_any& condition, std::unique_lock<std::mutex>& lock, Instant deadline,
                    std::stop_token stop, const std::function<bool()>& ready) const override {
        ++waits_begun_;
        ++waiters_;
        while (!ready() && !stop.stop_requested() && now() < deadline) condition.wait_for(lock, 1ms);
        --waiters_;
        return ready();
    }

private:
    WallTime start_;
    std::atomic<Duration::rep> elapsed_ = 0;
    mutable std::atomic<int> waiters_ = 0;
    mutable std::atomic<int> waits_begun_ = 0;
};

}  // namespace quenlix::testing
