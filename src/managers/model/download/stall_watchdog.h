#pragma once

#include <atomic>
#include <stop_token>
#include <thread>

#include "base/clock.h"

namespace quenlix {

inline constexpr Duration kWatchdogInterval = 5s;

/// When a transfer last counted bytes. Safe on any thread.
class TransferActivity {
public:
    explicit TransferActivity(Instant start) : last_(start.time_since_epoch().count()) {}

    void record(Instant now) { last_ = now.time_since_epoch().count(); }
    Instant last() const { return Instant(Duration(last_.load())); }

private:
    std::atomic<Duration::rep> last_;
};

/// Cancels a transfer once more than the stall limit has passed since its `activity` last counted bytes, which it
/// checks every 5 seconds on a thread of its own. It ends when it has cancelled, when it finds the transfer cancelled,
/// or at its destruction, whichever comes first.
class StallWatchdog {
public:
    StallWatchdog(const Clock& clock, const TransferActivity& activity, std::stop_source transfer);
    StallWatchdog(const StallWatchdog&) = delete;
    StallWatchdog& operator=(const StallWatchdog&) = delete;

    /// Whether it was this watchdog that cancelled the transfer.
    bool has_fired() const { return fired_; }

private:
    void watch(const std::stop_token& aborted);

    const Clock& clock_;
    const TransferActivity& activity_;
    std::stop_source transfer_;
    std::atomic<bool> fired_ = false;
    std::jthread thread_;
};

}  // namespace quenlix
