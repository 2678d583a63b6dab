/*
 * Passes each announced keystroke to every live OwnKeystrokes, which queues it with a deadline
 * until its hook claims the matching event. Objects enter the shared registry on construction and
 * leave it on destruction. Locks are taken in one order, the registry's before an object's own.
 */
#include "lumbo_keys/own_input.h"

#include <algorithm>
#include <set>

namespace lumbo_keys {
namespace {

/// Every hook that listens, since several may be installed at once.
struct Listeners {
    std::mutex mutex;
    std::set<OwnKeystrokes*> all;
};

Listeners& listeners() {
    static Listeners instance;
    return instance;
}

}  // namespace

void announce_own_keystroke(unsigned code, Motion motion) {
    Listeners& registry = listeners();
    const std::lock_guard lock(registry.mutex);
    for (OwnKeystrokes* const keystrokes : registry.all) keystrokes->expect(code, motion);
}

OwnKeystrokes::OwnKeystrokes() {
    const std::lock_guard lock(listeners().mutex);
    listeners().all.insert(this);
}

// Waits for an announcement in progress, so none reaches an object that is already gone.
OwnKeystrokes::~OwnKeystrokes() {
    const std::lock_guard lock(listeners().mutex);
    listeners().all.erase(this);
}

void OwnKeystrokes::expect(unsigned code, Motion motion, Clock::time_point now) {
    const std::lock_guard lock(mutex_);
    pending_.push_back({code, motion, now + kDeadline});
}

// Leaves the announcement in place, so asking again gives the same answer until it is claimed or
// overdue.
bool OwnKeystrokes::expects(unsigned code, Motion motion, Clock::time_point now) {
    const std::lock_guard lock(mutex_);
    return find(code, motion, now) != pending_.end();
}

bool OwnKeystrokes::claim(unsigned code, Motion motion, Clock::time_point now) {
    const std::lock_guard lock(mutex_);
    const auto announcement = find(code, motion, now);
    if (announcement == pending_.end()) return false;
    // An earlier event of the key that has not come by now was dropped: a press of a key that was already down.
    const auto used_up = std::remove_if(pending_.begin(), announcement + 1,
                                        [&](const Announcement& earlier) { return earlier.code == code; });
    // Later announcements of the key stay. With 37 press, 38 press, 37 release, 37 press pending,
    // claiming the release leaves 38 press and 37 press.
    pending_.erase(used_up, announcement + 1);
    return true;
}

// The caller must hold `mutex_` and keep it while using the iterator, since another call may
// change the vector. An announcement whose deadline equals `now` still counts.
std::vector<OwnKeystrokes::Announcement>::iterator OwnKeystrokes::find(unsigned code, Motion motion,
                                                                       Clock::time_point now) {
    std::erase_if(pending_, [&](const Announcement& announcement) { return announcement.deadline < now; });
    return std::ranges::find_if(pending_, [&](const Announcement& announcement) {
        return announcement.code == code && announcement.motion == motion;
    });
}

}  // namespace lumbo_keys
