/*
 * Carries out changes to the bindings, suspends and resumes them, runs the key capture and serves
 * the cancel shortcut. The settings say which back end and which text count, and the public
 * methods take mutex_ before they touch a back end. That mutex is not recursive, so the private
 * helpers rely on their caller's lock. Wishes for the cancel shortcut go through a channel to a
 * thread of their own, so that sending one does not involve mutex_.
 */
#include "shortcut/shortcuts.h"

#include "base/log.h"
#include "base/text.h"
#include "shortcut/binding_rules.h"

// The bindings. Starting and switching the back ends is in backend_choice.cpp.

namespace quenlix {
namespace {

constexpr Logger kLog{"quenlix_lib::shortcut"};

}  // namespace

// cancel_thread_ is the last member, so it starts when all that it uses is ready.
Shortcuts::Shortcuts(SettingsStore& settings, Events& events, ShortcutHandler handler, KeyboardServices services)
    : settings_(settings),
      events_(events),
      handler_(std::move(handler)),
      start_hook_(std::move(services.start_hook)),
      global_shortcuts_(std::make_unique<GlobalShortcutBackend>(std::move(services.create_global_shortcuts), handler_)),
      cancel_thread_([this](std::stop_token stop) { serve_cancel_wishes(stop); }) {}

void Shortcuts::shut_down() {
    cancel_wishes_.close();
    std::unique_lock lock(mutex_);
    capture_.reset();
    // They end after the lock is released, since a handler may be waiting for it.
    const auto quen_keys = std::move(quen_keys_);
    const auto global_shortcuts = std::move(global_shortcuts_);
    lock.unlock();
}

Result<ShortcutBackend*> Shortcuts::backend(KeyboardImplementation implementation) const {
    // Set by the constructor and emptied only by shut_down, so null means the end for both back
    // ends. A handler that calls in while shut_down waits for it gets this error.
    if (!global_shortcuts_) return fail("The shortcuts have been shut down");
    if (implementation == KeyboardImplementation::GlobalShortcut) return global_shortcuts_.get();
    if (!quen_keys_) return fail("QuenKeysState not initialized");
    return quen_keys_.get();
}

Result<void> Shortcuts::register_shortcut(KeyboardImplementation implementation, const ShortcutBinding& binding) {
    ASSIGN_OR_RETURN(auto* const chosen, backend(implementation));
    return chosen->register_binding(binding);
}

Result<void> Shortcuts::unregister_shortcut(KeyboardImplementation implementation, const ShortcutBinding& binding) {
    ASSIGN_OR_RETURN(auto* const chosen, backend(implementation));
    return chosen->unregister_binding(binding);
}

// Reports in two ways: a blank or invalid text fails the Result, while an unknown id or a refused
// registration comes back as a BindingResponse with its error set.
Result<BindingResponse> Shortcuts::change_binding(const std::string& id, const std::string& shortcut) {
    if (is_blank(shortcut)) return fail("Binding cannot be empty");

    const std::lock_guard lock(mutex_);
    const AppSettings settings = settings_.get_settings();
    const KeyboardImplementation implementation = settings.keyboard_implementation;
    // The settings always hold the default bindings.
    if (!settings.bindings.contains(id)) {
        const std::string error = fmt::format("Binding with id '{}' not found in defaults", id);
        kLog.warn("change_binding error: {}", error);
        return BindingResponse{.error = error};
    }
    const ShortcutBinding& previous = settings.bindings.at(id);
    ShortcutBinding updated = previous;
    updated.current_binding = shortcut;

    if (id != kCancelBindingId) {
        if (const auto valid = validate_shortcut_for_implementation(shortcut, implementation); !valid) {
            kLog.warn("change_binding validation error: {}", valid.error());
            return fail_with(valid.error());
        }
    }
    // The cancel binding, and the post-processing one while that is off, are only stored here and
    // get registered when they are wanted.
    if (is_standing(id, settings)) {
        // The old shortcut goes first, because the global-shortcut back end would refuse an
        // unchanged text as a duplicate. If it cannot be removed, the change is tried all the
        // same.
        if (const auto removed = unregister_shortcut(implementation, previous); !removed) {
            kLog.error("change_binding error: Failed to unregister shortcut: {}", removed.error());
        }
        const auto added = register_shortcut(implementation, updated).context("Failed to register shortcut");
        if (!added) {
            kLog.error("change_binding error: {}", added.error());
            restore_previous_binding(implementation, previous);
            return BindingResponse{.error = added.error()};
        }
    }
    // Comes last, so the settings keep the previous text when the registration fails.
    settings_.update([&](AppSettings& record) { record.bindings[id] = updated; });
    return BindingResponse{.success = true, .binding = updated};
}

// Leaves the locking to change_binding, since holding mutex_ here as well would deadlock. The
// default text passes through the same checks as a text that the user enters.
Result<BindingResponse> Shortcuts::reset_binding(const std::string& id) {
    const auto bindings = settings_.get_settings().bindings;
    if (!bindings.contains(id)) return fail("Binding with id '{}' not found", id);
    return change_binding(id, bindings.at(id).default_binding);
}

void Shortcuts::restore_previous_binding(KeyboardImplementation implementation, const ShortcutBinding& previous) {
    if (const auto restored = register_shortcut(implementation, previous); !restored) {
        kLog.error("Failed to restore previous binding '{}' ({}): {}", previous.id, previous.current_binding,
                   restored.error());
    }
}

void Shortcuts::sync_post_process_shortcut() {
    const std::lock_guard lock(mutex_);
    const AppSettings settings = settings_.get_settings();
    const ShortcutBinding& binding = settings.bindings.at(kPostProcessBindingId);
    // The setting stands even when its shortcut is not to be had.
    static_cast<void>(settings.post_process_enabled ? register_shortcut(settings.keyboard_implementation, binding)
                                                    : unregister_shortcut(settings.keyboard_implementation, binding));
}

void Shortcuts::serve_cancel_wishes(std::stop_token stop) {
    // The condition asks whether a wish came, not what it says, so a wish of false does not end
    // the loop.
    while (auto wanted = cancel_wishes_.receive(stop)) {
        // Taken before the queue is emptied, so wishes that arrive during the wait count too and
        // only the latest is carried out. If true, false and true are waiting, the shortcut is
        // registered once at most.
        const std::lock_guard lock(mutex_);
        while (const auto later = cancel_wishes_.try_receive()) wanted = later;
        sync_cancel_shortcut(*wanted);
    }
}

void Shortcuts::sync_cancel_shortcut(bool wanted) {
    // registered_cancel_ records what is registered, so a repeated wish does nothing. It changes
    // only on success, and after a failure the next wish of the same kind tries again.
    if (wanted == registered_cancel_.has_value()) return;
    if (wanted) {
        const AppSettings settings = settings_.get_settings();
        // Keeps the back end along with the binding, since a switch may select the other one
        // before the cancel shortcut is removed.
        const Registration cancel{settings.keyboard_implementation, settings.bindings.at(kCancelBindingId)};
        const auto added = register_shortcut(cancel.implementation, cancel.binding);
        if (!added) return kLog.error("Failed to register cancel shortcut: {}", added.error());
        registered_cancel_ = cancel;
    } else {
        const auto removed = unregister_shortcut(registered_cancel_->implementation, registered_cancel_->binding);
        if (!removed) return kLog.error("Failed to unregister cancel shortcut: {}", removed.error());
        registered_cancel_.reset();
    }
}

void Shortcuts::suspend_all_shortcuts() {
    const std::lock_guard lock(mutex_);
    unregister_all();
}

void Shortcuts::resume_all_shortcuts() {
    const std::lock_guard lock(mutex_);
    register_all();
}

void Shortcuts::unregister_all() {
    const AppSettings settings = settings_.get_settings();
    for (const auto& [id, binding] : settings.bindings) {
        if (id == kCancelBindingId) continue;
        // The post-processing binding is not registered while that is off, and the global-shortcut
        // back end reports this as a failure, so it is logged only for debugging.
        if (const auto removed = unregister_shortcut(settings.keyboard_implementation, binding); !removed) {
            kLog.debug("suspend_all_shortcuts: could not unregister '{}': {}", id, removed.error());
        }
    }
}

void Shortcuts::register_all() {
    const AppSettings settings = settings_.get_settings();
    for (const auto& [id, binding] : settings.bindings) {
        if (!is_standing(id, settings)) continue;
        // A binding changed during the suspension is registered already, and the global-shortcut
        // back end then refuses it here as a duplicate and keeps the entry that it has.
        if (const auto added = register_shortcut(settings.keyboard_implementation, binding); !added) {
            kLog.debug("resume_all_shortcuts: could not register '{}': {}", id, added.error());
        }
    }
}

Result<void> Shortcuts::require_quen_keys() const {
    if (settings_.get_settings().keyboard_implementation != KeyboardImplementation::QuenKeys) {
        return fail("quen-keys is not the active keyboard implementation");
    }
    // The setting alone is not enough: before initialize_shortcuts or after shut_down it may name
    // quen-keys while no such back end is there.
    RETURN_IF_ERROR(backend(KeyboardImplementation::QuenKeys));
    return {};
}

Result<void> Shortcuts::start_quen_keys_recording() {
    const std::lock_guard lock(mutex_);
    RETURN_IF_ERROR(require_quen_keys());
    if (capture_) return fail("Already recording");

    // Keeps the keys pressed for a new shortcut from setting off the present ones. The capture
    // gets a listener of its own, apart from the back end's, and if that cannot start,
    // register_all brings the bindings back.
    unregister_all();
    auto listener = lumbo_keys::KeyboardListener::start(start_hook_);
    if (!listener) {
        register_all();
        return fail("Failed to create keyboard listener: {}", listener.error().message());
    }
    capture_.emplace(std::move(*listener), events_);
    kLog.debug("Started quen-keys recording mode");
    return {};
}

Result<void> Shortcuts::stop_quen_keys_recording() {
    const std::lock_guard lock(mutex_);
    RETURN_IF_ERROR(require_quen_keys());
    // Joins the capture thread, so it reports no key after this line. Without a running capture
    // this does nothing, and register_all below still registers the bindings.
    capture_.reset();
    kLog.debug("Stopped quen-keys recording mode");
    register_all();
    return {};
}

}  // namespace quenlix
