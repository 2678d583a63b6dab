/*
 * Supplies the real clocks behind the `Clock` interface and builds sleeping, Unix timestamps and
 * duration text on it. Deadlines run on the steady clock, which a change of the system's time does
 * not move, while timestamps come from the wall clock.
 */
#include "base/clock.h"

#include <algorithm>

#include <fmt/core.h>

namespace quenlix {
namespace {

class SystemClock final : public Clock {
public:
    Instant now() const override { return std::chrono::steady_clock::now(); }
    WallTime wall_time() const override { return std::chrono::system_clock::now(); }

    bool wait_until(std::condition_variable_any& condition, std::unique_lock<std::mutex>& lock, Instant deadline,
                    std::stop_token stop, const std::function<bool()>& ready) const override {
        return condition.wait_until(lock, std::move(stop), deadline, ready);
    }
};

}  // namespace

bool Clock::sleep_for(Duration duration, std::stop_token stop) const {
    std::mutex mutex;
    std::condition_variable_any never_notified;
    std::unique_lock lock(mutex);
    // The predicate is constantly false and nothing notifies the condition, so just the deadline
    // or a stop request ends the wait.
    wait_until(never_notified, lock, now() + duration, stop, [] { return false; });
    return !stop.stop_requested();
}

std::int64_t Clock::unix_seconds() const {
    // Rounds down rather than towards zero: half a second before 1970 gives -1, not 0.
    return std::chrono::floor<std::chrono::seconds>(wall_time().time_since_epoch()).count();
}

std::int64_t Clock::unix_milliseconds() const {
    return std::chrono::floor<std::chrono::milliseconds>(wall_time().time_since_epoch()).count();
}

const Clock& system_clock() {
    static const SystemClock clock;
    return clock;
}

Duration saturating_milliseconds(std::uint64_t milliseconds) {
    // A hundred years is about 3.16e18 ns, against a 64-bit limit of 9.22e18. The smaller value is
    // picked while still unsigned, so a huge count cannot turn negative on conversion.
    constexpr std::uint64_t kCentury = std::chrono::milliseconds(std::chrono::years(100)).count();
    return std::chrono::milliseconds(std::min(milliseconds, kCentury));
}

std::string format_duration(Duration duration) {
    const double nanoseconds = std::chrono::duration<double, std::nano>(duration).count();
    // Six significant digits, without trailing zeros. The unit is chosen before rounding, so
    // 999,999,999 ns prints as "1000ms".
    if (duration >= 1s) return fmt::format("{:g}s", nanoseconds / 1e9);
    if (duration >= 1ms) return fmt::format("{:g}ms", nanoseconds / 1e6);
    if (duration >= 1us) return fmt::format("{:g}µs", nanoseconds / 1e3);
    return fmt::format("{:g}ns", nanoseconds);
}

}  // namespace quenlix
