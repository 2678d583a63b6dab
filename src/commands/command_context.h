#pragma once

#include "base/result.h"
#include "settings/settings_store.h"
#include "shell/events.h"
#include "shell/state_registry.h"

namespace quenlix {

/// The first parameter of every handler: its way to the application's objects.
class CommandContext {
public:
    explicit CommandContext(StateRegistry& state) : state_(state) {}

    /// Should the object be missing, the call is rejected.
    template <typename T>
    T& get() const {
        return state_.get<T>();
    }

    SettingsStore& settings() const { return get<SettingsStore>(); }
    Events& events() const { return get<Events>(); }

    /// For the objects that come into being only after the setup.
    StateRegistry& state() const { return state_; }

private:
    StateRegistry& state_;
};

}  // namespace quenlix
