#pragma once

#include "base/result.h"
#include "settings/app_settings.h"

namespace quenlix {

/// A keyboard back end. It remembers what it has registered for each binding id, and reports to a ShortcutHandler.
class ShortcutBackend {
public:
    virtual ~ShortcutBackend() = default;

    /// Registers `current_binding`, in place of whatever else the id had.
    virtual Result<void> register_binding(const ShortcutBinding& binding) = 0;

    /// Gives up what was registered for the binding's id, whatever its text has become since.
    virtual Result<void> unregister_binding(const ShortcutBinding& binding) = 0;
};

}  // namespace quenlix
