#pragma once

#include <string>
#include <utility>

#include "base/clock.h"

namespace quenlix {

/// Measures real time from its construction, for the log.
class Stopwatch {
public:
    std::string elapsed() const { return format_duration(system_clock().now() - start_); }

    /// The time since the previous lap, or since the start.
    std::string lap() {
        const Instant now = system_clock().now();
        return format_duration(now - std::exchange(lap_start_, now));
    }

private:
    Instant start_ = system_clock().now();
    Instant lap_start_ = start_;
};

}  // namespace quenlix
