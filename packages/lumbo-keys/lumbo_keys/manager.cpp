/*
 * Keeps the registered hotkeys and turns the listener's key events into Pressed and Released
 * changes. Each registration or removal hands the listener a new blocking set, and `receive` runs
 * each event through `match`, which flips the active flags. One mutex guards the registrations for
 * both paths.
 */
#include "lumbo_keys/manager.h"

namespace lumbo_keys {
namespace {

bool presses(const KeyEvent& event, const Hotkey& hotkey) {
    return event.is_key_down && hotkey.matches(event.modifiers, event.key);
}

// A key's release ends its hotkey whatever modifiers are held by then. With Ctrl+A, letting go of
// Ctrl first ends it through the modifier test, and the later release of A finds it inactive.
bool releases(const KeyEvent& event, const Hotkey& hotkey) {
    if (event.is_key_down) return false;
    return event.key ? event.key == hotkey.key : !modifiers_match(hotkey.modifiers, event.modifiers);
}

}  // namespace

HotkeyResult<HotkeyId> HotkeyManager::register_hotkey(const Hotkey& hotkey) {
    const std::lock_guard lock(mutex_);
    for (const auto& [id, registration] : registrations_) {
        // Only an equal hotkey counts as a duplicate: Ctrl+A and CtrlLeft+A can both be
        // registered.
        if (registration.hotkey != hotkey) continue;
        return quenlix::fail_with(HotkeyError{HotkeyError::Kind::AlreadyRegistered,
                                              fmt::format("{} (id: {})", to_string(hotkey), to_string(id))});
    }
    const HotkeyId id{next_id_++};
    registrations_[id] = {hotkey};
    update_blocking();
    return id;
}

HotkeyResult<void> HotkeyManager::unregister_hotkey(HotkeyId id) {
    const std::lock_guard lock(mutex_);
    if (registrations_.erase(id) == 0)
        return quenlix::fail_with(HotkeyError{HotkeyError::Kind::NotFound, to_string(id)});
    update_blocking();
    return {};
}

std::vector<HotkeyEvent> HotkeyManager::receive(std::stop_token stop) {
    // The wait does not hold `mutex_`, so other threads can register hotkeys meanwhile.
    while (const auto event = listener_->receive(stop)) {
        if (auto changes = match(*event); !changes.empty()) return changes;
    }
    return {};
}

void HotkeyManager::update_blocking() {
    std::set<Hotkey> hotkeys;
    for (const auto& [id, registration] : registrations_) hotkeys.insert(registration.hotkey);
    listener_->set_blocking(hotkeys);
}

std::vector<HotkeyEvent> HotkeyManager::match(const KeyEvent& event) {
    const std::lock_guard lock(mutex_);
    std::vector<HotkeyEvent> changes;
    for (auto& [id, registration] : registrations_) {
        auto& [hotkey, active] = registration;
        // An active hotkey is tested for release only, so auto-repeats do not report Pressed
        // again.
        if (!(active ? releases(event, hotkey) : presses(event, hotkey))) continue;
        active = !active;
        changes.push_back({id, active ? HotkeyState::Pressed : HotkeyState::Released});
    }
    return changes;
}

}  // namespace lumbo_keys
