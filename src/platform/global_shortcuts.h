#pragma once

#include <functional>
#include <memory>

#include "base/result.h"
#include "platform/shortcut.h"

namespace quenlix::platform {

/// The system's own service for global shortcuts, which withholds them from other applications. It has a thread of
/// its own, so it may be called from any other, by one at a time. Destruction gives up every shortcut.
class GlobalShortcuts {
public:
    /// Called on the service's thread, and must not wait: once for a press, however long it repeats, and once when
    /// the main key is released.
    using Handler = std::function<void(const Shortcut& shortcut, bool pressed)>;

    virtual ~GlobalShortcuts() = default;

    /// For a shortcut that is not registered yet. Fails when another program holds it.
    virtual Result<void> add(const Shortcut& shortcut) = 0;

    /// For a shortcut that was added.
    virtual Result<void> remove(const Shortcut& shortcut) = 0;
};

Result<std::unique_ptr<GlobalShortcuts>> create_global_shortcuts(GlobalShortcuts::Handler handler);

}  // namespace quenlix::platform
