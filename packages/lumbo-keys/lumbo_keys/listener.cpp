/*
 * Ties an event source to a listener on the heap, so that the context the source refers to keeps
 * its address when the listener's owner changes.
 */
#include "lumbo_keys/listener.h"

namespace lumbo_keys {

HotkeyResult<std::unique_ptr<KeyboardListener>> KeyboardListener::start(const EventSourceFactory& start_source) {
    std::unique_ptr<KeyboardListener> listener(new KeyboardListener);
    auto source = start_source(listener->context_);
    if (!source) return quenlix::fail_with(HotkeyError{HotkeyError::Kind::Platform, source.error()});
    listener->source_ = std::move(*source);
    return listener;
}

void KeyboardListener::set_blocking(const std::set<Hotkey>& hotkeys) {
    // The source must be ready before the context starts to block by the new set.
    source_->intercept(hotkeys);
    *blocking_.lock() = hotkeys;
}

}  // namespace lumbo_keys
