#pragma once

#include <memory>
#include <optional>
#include <set>
#include <stop_token>

#include "base/channel.h"
#include "lumbo_keys/hook_context.h"
#include "lumbo_keys/platform/event_source.h"

namespace lumbo_keys {

/// A keyboard hook, installed for the life of this object, and the queue of its events. Safe to call from any thread.
class KeyboardListener {
public:
    static HotkeyResult<std::unique_ptr<KeyboardListener>> start(
        const EventSourceFactory& start_source = start_event_source);

    /// From now on these hotkeys, and no others, are withheld from other applications. They are still reported.
    void set_blocking(const std::set<Hotkey>& hotkeys);

    /// Waits for the next event; none when a stop is requested and no event is left.
    std::optional<KeyEvent> receive(std::stop_token stop) { return events_.receive(std::move(stop)); }

private:
    KeyboardListener() = default;

    BlockingSet blocking_;
    quenlix::Channel<KeyEvent> events_;
    HookContext context_{blocking_, [this](const KeyEvent& event) { events_.send(event); }};
    std::unique_ptr<EventSource> source_;
};

}  // namespace lumbo_keys
