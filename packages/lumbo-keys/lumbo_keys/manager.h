#pragma once

#include <map>
#include <memory>
#include <mutex>
#include <set>
#include <stop_token>
#include <vector>

#include "lumbo_keys/listener.h"

namespace lumbo_keys {

enum class HotkeyState { Pressed, Released };

struct HotkeyEvent {
    HotkeyId id;
    HotkeyState state;

    bool operator==(const HotkeyEvent&) const = default;
};

/// The registered hotkeys, all of them withheld from other applications. Safe to call from any thread.
class HotkeyManager {
public:
    explicit HotkeyManager(std::unique_ptr<KeyboardListener> listener) : listener_(std::move(listener)) {}

    HotkeyResult<HotkeyId> register_hotkey(const Hotkey& hotkey);

    /// A hotkey that is held gets no Released.
    HotkeyResult<void> unregister_hotkey(HotkeyId id);

    /// Waits for a key event that presses or releases hotkeys; empty after a stop request. A hotkey is pressed when
    /// its combination becomes complete, and released with its key or with a modifier that it needs.
    /// One thread keeps calling this, since key events are matched only here.
    std::vector<HotkeyEvent> receive(std::stop_token stop);

private:
    struct Registration {
        Hotkey hotkey;
        bool active = false;
    };

    void update_blocking();
    std::vector<HotkeyEvent> match(const KeyEvent& event);

    const std::unique_ptr<KeyboardListener> listener_;
    std::mutex mutex_;
    std::map<HotkeyId, Registration> registrations_;
    std::uint32_t next_id_ = 0;
};

}  // namespace lumbo_keys
