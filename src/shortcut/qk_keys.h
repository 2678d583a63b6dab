#pragma once

#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <thread>

#include "base/guarded.h"
#include "lumbo_keys/manager.h"
#include "shortcut/backend.h"
#include "shortcut/shortcut_handler.h"

namespace quenlix {

Result<void> validate_shortcut_for_quen_keys(std::string_view shortcut);

/// The back end that rests on our own keyboard hook. Safe to call from any thread.
class QuenKeysState final : public ShortcutBackend {
public:
    QuenKeysState(std::unique_ptr<lumbo_keys::KeyboardListener> listener, ShortcutHandler handler);

    Result<void> register_binding(const ShortcutBinding& binding) override;

    /// A binding that is not registered is no error.
    Result<void> unregister_binding(const ShortcutBinding& binding) override;

private:
    using Registrations = std::map<lumbo_keys::HotkeyId, ShortcutBinding>;

    Result<void> remove(Registrations& registrations, const std::string& binding_id);
    void run_quen_keys_manager(std::stop_token stop);
    void forward(const lumbo_keys::HotkeyEvent& event);

    lumbo_keys::HotkeyManager hotkeys_;
    const ShortcutHandler handler_;
    Guarded<Registrations> registrations_;
    std::jthread manager_thread_;
};

}  // namespace quenlix
