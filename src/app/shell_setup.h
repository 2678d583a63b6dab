#pragma once

#include "app/context.h"
#include "shell/state_registry.h"

namespace quenlix {

/// In the state registry once a page has asked for the program to start again when it ends.
struct RestartRequest {};

/// Registers the desktop, the windows' owner and the bridge with its services. No window exists yet.
Result<void> install_shell(StateRegistry& state, const AppContext& context);

}  // namespace quenlix
