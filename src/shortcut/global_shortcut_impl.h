#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <thread>

#include "base/channel.h"
#include "base/guarded.h"
#include "platform/global_shortcuts.h"
#include "shortcut/backend.h"
#include "shortcut/shortcut_handler.h"

namespace quenlix {

using GlobalShortcutsFactory = std::function<decltype(platform::create_global_shortcuts)>;

/// The shortcut that a text means, or why the service cannot have it, in words for the settings page.
Result<platform::Shortcut> validate_shortcut_for_global_service(std::string_view text);

/// The back end that rests on the system's global-shortcut service, which it opens with the first registration.
/// Safe to call from any thread.
class GlobalShortcutBackend final : public ShortcutBackend {
public:
    GlobalShortcutBackend(GlobalShortcutsFactory create_service, ShortcutHandler handler);

    Result<void> register_binding(const ShortcutBinding& binding) override;
    Result<void> unregister_binding(const ShortcutBinding& binding) override;

private:
    struct Fired {
        platform::Shortcut shortcut;
        bool pressed;
    };

    /// The binding id of each shortcut.
    using Registrations = std::map<platform::Shortcut, std::string>;

    Result<void> add_to_service(const platform::Shortcut& shortcut);
    Result<void> remove(Registrations& registrations, const std::string& binding_id);
    void on_global_shortcut_event(const Fired& fired);

    const GlobalShortcutsFactory create_service_;
    const ShortcutHandler handler_;
    /// The handler may wait and the service's thread must not, so events cross to a thread of ours.
    Channel<Fired> fired_;
    /// Its lock also guards the service.
    Guarded<Registrations> registrations_;
    std::unique_ptr<platform::GlobalShortcuts> service_;
    std::jthread thread_;
};

}  // namespace quenlix
