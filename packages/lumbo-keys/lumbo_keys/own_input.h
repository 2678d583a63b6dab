#pragma once

#include <chrono>
#include <cstdint>
#include <mutex>
#include <vector>

#include "lumbo_keys/hook_context.h"

namespace lumbo_keys {

/// The `dwExtraInfo` of every input that this program sends on Windows, by which the hook knows it for its own.
inline constexpr std::uintptr_t kOwnInputTag = 0x4C554D42;

/// Tells the hooks that this program is about to send a key event, on a system where the hook sees it without a sign
/// of where it came from. `code` is the key code that the hook will see: on X11, the X key code.
void announce_own_keystroke(unsigned code, Motion motion);

/// The announced key events that one hook has yet to see, from construction on. Safe to call from any thread.
class OwnKeystrokes {
public:
    using Clock = std::chrono::steady_clock;
    /// An announced event that has not arrived by then never will: the system dropped it.
    static constexpr std::chrono::milliseconds kDeadline{500};

    OwnKeystrokes();
    ~OwnKeystrokes();
    OwnKeystrokes(const OwnKeystrokes&) = delete;
    OwnKeystrokes& operator=(const OwnKeystrokes&) = delete;

    void expect(unsigned code, Motion motion, Clock::time_point now = Clock::now());

    /// Whether an event of this key and motion is announced and due.
    bool expects(unsigned code, Motion motion, Clock::time_point now = Clock::now());

    /// Whether this event is the announced one, which it then uses up.
    bool claim(unsigned code, Motion motion, Clock::time_point now = Clock::now());

private:
    struct Announcement {
        unsigned code;
        Motion motion;
        Clock::time_point deadline;
    };

    /// The first due announcement of this event, after dropping those that are overdue.
    std::vector<Announcement>::iterator find(unsigned code, Motion motion, Clock::time_point now);

    std::mutex mutex_;
    std::vector<Announcement> pending_;
};

}  // namespace lumbo_keys
