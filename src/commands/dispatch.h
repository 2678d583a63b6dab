#pragma once

#include "shell/command_call.h"
#include "shell/state_registry.h"

namespace quenlix {

/// Runs the command that the call names, at once or on the registry's ThreadPool, and settles the call.
/// Returns false, without settling it, for a name that is not in the table. Called on the main thread.
bool dispatch_command(StateRegistry& state, CommandCall call);

}  // namespace quenlix
