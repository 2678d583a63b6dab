#pragma once

#include <functional>
#include <stop_token>
#include <string>

#include "base/clock.h"
#include "base/timer.h"

namespace quenlix {

/// How long a cancelled attempt may go on finishing a file whose bytes are all in.
inline constexpr Duration kCancelGrace = 5s;

/// Asks the work that a cancel leaves to run (checking and storing a whole file) to stop once the grace after a
/// cancel has run out, so that the attempt ends by then. What ends inside the grace is done. Safe on any thread.
class GracePeriod {
public:
    GracePeriod(const Clock& clock, const std::stop_token& cancel, std::string model_id);
    GracePeriod(const GracePeriod&) = delete;
    GracePeriod& operator=(const GracePeriod&) = delete;

    /// Stopped when the grace has run out.
    std::stop_token over() const { return over_.get_token(); }

private:
    std::stop_source over_;
    Timer timer_;
    const std::stop_callback<std::function<void()>> on_cancel_;
};

}  // namespace quenlix
