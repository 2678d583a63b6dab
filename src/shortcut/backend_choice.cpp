/*
 * Brings up the keyboard back end that the settings select and moves the bindings from one to the
 * other at run time. Both paths run under mutex_ and end in register_shortcut, which hands the
 * standing bindings to the chosen back end. The rest of Shortcuts goes by the stored
 * keyboard_implementation, so it is written before bindings are registered with another back end.
 * A hook that will not start leads to the global-shortcut back end, while a single binding that is
 * refused is only logged.
 */
#include "base/json.h"
#include "base/log.h"
#include "settings/debug_text.h"
#include "settings/defaults.h"
#include "shortcut/binding_rules.h"
#include "shortcut/shortcuts.h"

// The half of Shortcuts that starts and switches the back ends.

namespace quenlix {
namespace {

using enum KeyboardImplementation;

constexpr Logger kLog{"quenlix_lib::shortcut"};

std::string_view display_name(KeyboardImplementation implementation) {
    return implementation == QuenKeys ? "QuenKeys" : "GlobalShortcut";
}

KeyboardImplementation implementation_named(std::string_view name) {
    if (const auto named = enum_named<KeyboardImplementation>(name)) return *named;
    kLog.warn("Invalid keyboard implementation '{}', defaulting to {}", name, name_of(GlobalShortcut));
    return GlobalShortcut;
}

}  // namespace

void Shortcuts::initialize_shortcuts() {
    const std::lock_guard lock(mutex_);
    // The flag is set before the work, so a second call does nothing even if the first one had to
    // fall back.
    if (std::exchange(initialized_, true)) return kLog.debug("Shortcuts already initialized");

    const AppSettings settings = settings_.get_settings();
    log_loaded_settings(settings);
    if (settings.keyboard_implementation == GlobalShortcut) {
        init_global_shortcuts();
    } else if (const auto started = init_quen_keys_shortcuts(); !started) {
        kLog.error("Failed to initialize quen-keys shortcuts: {}", started.error());
        kLog.warn("Falling back to the global-shortcut implementation and saving that choice");
        fall_back_to_global_shortcuts();
    }
    kLog.info("Shortcuts initialized successfully");
}

// Succeeds at once when the back end already runs, since a switch away from it leaves quen_keys_
// in place. Nothing is stored on failure, so a later switch can try again.
Result<void> Shortcuts::start_quen_keys() {
    if (quen_keys_) return {};
    auto listener = lumbo_keys::KeyboardListener::start(start_hook_);
    if (!listener) return fail_with(listener.error().message());
    quen_keys_ = std::make_unique<QuenKeysState>(std::move(*listener), handler_);
    return {};
}

// Fails only when the hook cannot start. A refused binding is logged and passed over, so one bad
// shortcut does not make initialize_shortcuts abandon this back end.
Result<void> Shortcuts::init_quen_keys_shortcuts() {
    RETURN_IF_ERROR(start_quen_keys());
    const AppSettings settings = settings_.get_settings();
    log_loaded_settings(settings);
    for (const ShortcutBinding& binding : start_up_bindings(settings)) {
        if (const auto added = register_shortcut(QuenKeys, binding); !added) {
            kLog.error("Failed to register quen-keys shortcut {} during init: {}", binding.id, added.error());
        }
    }
    kLog.info("quen-keys shortcuts initialized");
    return {};
}

void Shortcuts::init_global_shortcuts() {
    const AppSettings settings = settings_.get_settings();
    log_loaded_settings(settings);
    for (const ShortcutBinding& binding : start_up_bindings(settings)) {
        if (const auto added = register_shortcut(GlobalShortcut, binding); !added) {
            kLog.error("Failed to register shortcut {} during init: {}", binding.id, added.error());
        }
    }
}

void Shortcuts::fall_back_to_global_shortcuts() {
    // Comes first, because later calls such as change_binding pick the back end from this setting
    // and would otherwise ask for quen_keys_, which does not exist.
    settings_.set(&AppSettings::keyboard_implementation, GlobalShortcut);
    init_global_shortcuts();
}

Result<ImplementationChangeResult> Shortcuts::change_keyboard_implementation(const std::string& name) {
    const KeyboardImplementation chosen = implementation_named(name);
    std::unique_lock lock(mutex_);
    const AppSettings settings = settings_.get_settings();
    const KeyboardImplementation current = settings.keyboard_implementation;
    if (chosen == current) return ImplementationChangeResult{};

    kLog.info("Switching keyboard implementation from {} to {}", display_name(current), display_name(chosen));
    // Under the other back end nothing could stop it.
    capture_.reset();
    for (const auto& [id, binding] : settings.bindings) {
        // The cancel binding may be registered right now. It stays with the old back end, and
        // registered_cancel_ remembers where sync_cancel_shortcut has to remove it.
        if (id == kCancelBindingId) continue;
        // With post-processing off its binding is not registered, which the global-shortcut back
        // end reports as a failure, so a failed removal does not stop the switch.
        if (const auto removed = unregister_shortcut(current, binding); !removed) {
            kLog.warn("Failed to unregister shortcut '{}' during switch: {}", id, removed.error());
        }
    }
    settings_.set(&AppSettings::keyboard_implementation, chosen);

    if (chosen == QuenKeys) {
        if (const auto started = start_quen_keys().context("Failed to initialize QuenKeys"); !started) {
            kLog.error("{}", started.error());
            // The bindings have been unregistered above, so they are registered anew here, and the
            // caller still gets an error.
            fall_back_to_global_shortcuts();
            return fail("{}. Reverted to {}.", started.error(), display_name(GlobalShortcut));
        }
    }
    const std::vector<std::string> reset = register_after_switch(chosen);
    // Released before the event, so mutex_ is not held for however long emit takes.
    lock.unlock();

    events_.emit("settings-changed",
                 Json{{"setting", "keyboard_implementation"}, {"value", name}, {"reset_bindings", reset}});
    kLog.info("Keyboard implementation switched to {}", display_name(chosen));
    return ImplementationChangeResult{.reset_bindings = reset};
}

/// Returns the ids of the bindings that had to be reset.
std::vector<std::string> Shortcuts::register_after_switch(KeyboardImplementation implementation) {
    const AppSettings settings = settings_.get_settings();
    log_loaded_settings(settings);
    std::vector<std::string> reset;
    for (const auto& [id, fallback] : default_bindings()) {
        if (!is_standing(id, settings)) continue;
        ShortcutBinding binding = settings.bindings.at(id);
        // A binding of "fn+space" that moves to GlobalShortcut fails here because of its "fn"
        // part. It takes the default text and its id joins the returned list. The settings are
        // updated before the registration, so the new text stays even if the back end then refuses
        // it.
        if (const auto valid = validate_shortcut_for_implementation(binding.current_binding, implementation); !valid) {
            kLog.info("Shortcut '{}' ({}) is invalid for {}: {}. Resetting to default.", id, binding.current_binding,
                      display_name(implementation), valid.error());
            binding.current_binding = fallback.current_binding;
            reset.push_back(id);
            settings_.update([&](AppSettings& record) { record.bindings[reset.back()] = binding; });
        }
        if (const auto added = register_shortcut(implementation, binding); !added) {
            kLog.error("Failed to register shortcut '{}' for {}: {}", id, display_name(implementation), added.error());
        }
    }
    return reset;
}

}  // namespace quenlix
