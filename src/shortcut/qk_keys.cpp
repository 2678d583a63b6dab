/*
 * Registers bindings as hotkeys with a HotkeyManager and passes their presses and releases to the
 * handler. The manager names a hotkey by an id, and registrations_ leads from that id back to the
 * binding. A separate thread collects the events, looks them up in a copy of the map and calls the
 * handler without the lock.
 */
#include "shortcut/qk_keys.h"

#include <algorithm>

#include "base/executor.h"
#include "base/log.h"
#include "base/text.h"

namespace quenlix {
namespace {

constexpr Logger kLog{"quenlix_lib::shortcut::qk_keys"};

}  // namespace

Result<void> validate_shortcut_for_quen_keys(std::string_view shortcut) {
    if (is_blank(shortcut)) return fail("Shortcut cannot be empty");
    const auto hotkey = lumbo_keys::parse_hotkey(shortcut);
    if (!hotkey) return fail("Invalid shortcut for QuenKeys: {}", hotkey.error().message());
    return {};
}

QuenKeysState::QuenKeysState(std::unique_ptr<lumbo_keys::KeyboardListener> listener, ShortcutHandler handler)
    : hotkeys_(std::move(listener)),
      handler_(std::move(handler)),
      manager_thread_([this](std::stop_token stop) { run_quen_keys_manager(stop); }) {}

Result<void> QuenKeysState::register_binding(const ShortcutBinding& binding) {
    const auto hotkey = lumbo_keys::parse_hotkey(binding.current_binding);
    if (!hotkey) return fail("Failed to parse hotkey '{}': {}", binding.current_binding, hotkey.error().message());

    // Held from before the hotkey exists until its id is stored. Otherwise the manager thread
    // could receive a first press, find no entry in forward and drop it.
    const auto registrations = registrations_.lock();
    const auto id = hotkeys_.register_hotkey(*hotkey);
    if (!id) return fail("Failed to register hotkey: {}", id.error().message());
    // Comes before the emplace, since remove searches by binding id and could otherwise take out
    // the new entry. An earlier failure has returned above and left the old hotkey in place.
    const auto replaced = remove(*registrations, binding.id);
    registrations->emplace(*id, binding);
    kLog.debug("Registered quen-keys shortcut: {} -> {}", binding.id, to_string(*hotkey));
    return replaced;
}

Result<void> QuenKeysState::unregister_binding(const ShortcutBinding& binding) {
    return remove(*registrations_.lock(), binding.id);
}

Result<void> QuenKeysState::remove(Registrations& registrations, const std::string& binding_id) {
    const auto entry = std::ranges::find(registrations, binding_id, [](const auto& each) { return each.second.id; });
    if (entry == registrations.end()) return {};
    // The entry leaves the map first, so it is gone even if the manager then fails to unregister
    // the hotkey.
    const auto removed = hotkeys_.unregister_hotkey(registrations.extract(entry).key());
    if (!removed) return fail("Failed to unregister hotkey: {}", removed.error().message());
    kLog.debug("Unregistered quen-keys shortcut: {}", binding_id);
    return {};
}

void QuenKeysState::run_quen_keys_manager(std::stop_token stop) {
    kLog.info("quen-keys manager thread started");
    while (!stop.stop_requested()) {
        // A batch that has been received is forwarded to its end, even if a stop is requested
        // meanwhile.
        for (const auto& event : hotkeys_.receive(stop)) run_guarded([&] { forward(event); });
    }
    kLog.info("quen-keys manager thread stopped");
}

void QuenKeysState::forward(const lumbo_keys::HotkeyEvent& event) {
    const Registrations registrations = registrations_.copy();
    const auto entry = registrations.find(event.id);
    if (entry == registrations.end()) return;

    // Refers into the copy, so it stays valid if the handler changes the registrations.
    const ShortcutBinding& binding = entry->second;
    const bool pressed = event.state == lumbo_keys::HotkeyState::Pressed;
    kLog.debug("quen-keys event: binding={}, hotkey={}, state={}", binding.id, binding.current_binding,
               pressed ? "Pressed" : "Released");
    handler_(binding.id, binding.current_binding, pressed);
}

}  // namespace quenlix
