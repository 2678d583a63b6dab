#pragma once

#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <thread>

#include "base/channel.h"
#include "lumbo_keys/platform/event_source.h"
#include "settings/settings_store.h"
#include "shell/events.h"
#include "shortcut/answers.h"
#include "shortcut/global_shortcut_impl.h"
#include "shortcut/key_capture.h"
#include "shortcut/qk_keys.h"
#include "shortcut/shortcut_handler.h"

namespace quenlix {

/// How the two back ends reach the keyboard.
struct KeyboardServices {
    lumbo_keys::EventSourceFactory start_hook = lumbo_keys::start_event_source;
    GlobalShortcutsFactory create_global_shortcuts = platform::create_global_shortcuts;
};

/// Keeps the system-wide shortcuts in step with the bindings of the settings, through the back end that the settings
/// select. Safe to call from any thread, the handler's included.
class Shortcuts {
public:
    /// Does not touch the keyboard yet.
    Shortcuts(SettingsStore& settings, Events& events, ShortcutHandler handler, KeyboardServices services = {});

    /// Starts the selected back end, once. If the hook cannot start, the other back end is selected for good.
    void initialize_shortcuts();

    /// Moves the bindings to the named back end, and resets those that it cannot take.
    Result<ImplementationChangeResult> change_keyboard_implementation(const std::string& name);

    /// After any failure the binding is as it was. The cancel binding is stored unchecked.
    Result<BindingResponse> change_binding(const std::string& id, const std::string& shortcut);
    Result<BindingResponse> reset_binding(const std::string& id);

    /// To be called when post-processing has been switched on or off.
    void sync_post_process_shortcut();

    /// The cancel binding is registered only while a recording wants it. Returns at once.
    void set_cancel_shortcut_wanted(bool wanted) { cancel_wishes_.send(wanted); }

    /// For the time in which the user records a shortcut. They do not nest, and leave the cancel binding alone.
    void suspend_all_shortcuts();
    void resume_all_shortcuts();

    /// Suspends the shortcuts and reports every key to the pages, until it is stopped.
    Result<void> start_quen_keys_recording();
    Result<void> stop_quen_keys_recording();

    /// Gives the keyboard back and waits for the handler, which is never called again.
    void shut_down();

private:
    struct Registration {
        KeyboardImplementation implementation;
        ShortcutBinding binding;
    };

    // These need the lock.
    Result<ShortcutBackend*> backend(KeyboardImplementation implementation) const;
    Result<void> register_shortcut(KeyboardImplementation implementation, const ShortcutBinding& binding);
    Result<void> unregister_shortcut(KeyboardImplementation implementation, const ShortcutBinding& binding);
    Result<void> start_quen_keys();
    Result<void> require_quen_keys() const;
    Result<void> init_quen_keys_shortcuts();
    void init_global_shortcuts();
    void fall_back_to_global_shortcuts();
    std::vector<std::string> register_after_switch(KeyboardImplementation implementation);
    void restore_previous_binding(KeyboardImplementation implementation, const ShortcutBinding& previous);
    void unregister_all();
    void register_all();
    void sync_cancel_shortcut(bool wanted);

    void serve_cancel_wishes(std::stop_token stop);

    SettingsStore& settings_;
    Events& events_;
    const ShortcutHandler handler_;
    const lumbo_keys::EventSourceFactory start_hook_;
    /// Before the back ends, whose handler may still send while they end.
    Channel<bool> cancel_wishes_;

    std::mutex mutex_;
    bool initialized_ = false;
    /// The settings may have changed by the time that it is unregistered.
    std::optional<Registration> registered_cancel_;
    std::unique_ptr<GlobalShortcutBackend> global_shortcuts_;
    /// Once started it stays, without bindings while the other back end is selected.
    std::unique_ptr<QuenKeysState> quen_keys_;
    std::optional<KeyCapture> capture_;
    std::jthread cancel_thread_;
};

}  // namespace quenlix
