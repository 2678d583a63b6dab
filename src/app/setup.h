#pragma once

#include "app/cli.h"
#include "shell/state_registry.h"

namespace quenlix {

/// Brings the interactive program to life: windows, managers and tray. Runs once, on the main thread.
Result<void> setup_app(StateRegistry& state, const CliArgs& args);

/// The little that must happen before the process ends. Nothing else is torn down.
void shut_down(StateRegistry& state);

}  // namespace quenlix
