#include "paste_tx/turns.h"

namespace quenlix {

Turns::Turn Turns::take() {
    return *take([](std::timed_mutex& turn) {
        turn.lock();
        return true;
    });
}

std::optional<Turns::Turn> Turns::try_take(Duration limit) {
    return take([limit](std::timed_mutex& turn) { return turn.try_lock_for(limit); });
}

// The holder's stop source is replaced under the same lock under which the waiting ask it to stop, so that no request
// falls between two holders.
std::optional<Turns::Turn> Turns::take(const std::function<bool(std::timed_mutex&)>& lock) {
    {
        const auto waiting = waiting_.lock();
        ++waiting->count;
        waiting->holder.request_stop();
    }
    const bool taken = lock(turn_);
    const auto waiting = waiting_.lock();
    --waiting->count;
    if (!taken) return std::nullopt;
    waiting->holder = {};
    if (waiting->count > 0) waiting->holder.request_stop();
    return Turn{{turn_, std::adopt_lock}, waiting->holder.get_token()};
}

}  // namespace quenlix
