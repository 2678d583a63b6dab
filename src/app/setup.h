#pragma once

#include "app/cli.h"
#include "shell/state_registry.h"

namespace quenlix {

/// Brings the interactive program to life, in two steps on the main thread: first the main window, before the event
/// loop runs; then, as the loop's first job, the managers, the tray and the overlay. The main page's web process
/// starts only while the loop runs, so whatever runs before it holds up the first screen.
Result<void> setup_app(StateRegistry& state, const CliArgs& args);
Result<void> finish_setup(StateRegistry& state, const CliArgs& args);

/// The little that must happen before the process ends. Nothing else is torn down.
void shut_down(StateRegistry& state);

}  // namespace quenlix
