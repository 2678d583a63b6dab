#pragma once

#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <functional>
#include <mutex>
#include <stop_token>
#include <string>

namespace quenlix {

using namespace std::chrono_literals;

using Instant = std::chrono::steady_clock::time_point;
using Duration = std::chrono::steady_clock::duration;
using WallTime = std::chrono::system_clock::time_point;

/// The source of time for everything that waits or expires, so that tests can move it. Safe on any thread.
class Clock {
public:
    virtual ~Clock() = default;

    virtual Instant now() const = 0;
    virtual WallTime wall_time() const = 0;

    /// Waits on `condition` until `ready()`, the deadline or a stop request, and returns `ready()`.
    virtual bool wait_until(std::condition_variable_any& condition, std::unique_lock<std::mutex>& lock,
                            Instant deadline, std::stop_token stop, const std::function<bool()>& ready) const = 0;

    /// Returns false when a stop request cut the sleep short.
    bool sleep_for(Duration duration, std::stop_token stop = {}) const;

    std::int64_t unix_seconds() const;
    std::int64_t unix_milliseconds() const;
};

const Clock& system_clock();

/// A count from the settings as a duration, capped (at a century) so that adding it to an Instant cannot overflow.
Duration saturating_milliseconds(std::uint64_t milliseconds);

/// A duration with its unit, for the log: "1.5s", "12.34ms", "870µs".
std::string format_duration(Duration duration);

}  // namespace quenlix
