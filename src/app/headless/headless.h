#pragma once

#include "app/cli.h"
#include "shell/state_registry.h"

namespace quenlix {

/// Does what --list-devices, --list-models and --transcribe-file ask for, and returns the process's exit code.
/// Results go to standard output, errors to standard error. It needs no display, sound server or session bus.
Result<int> run_headless(StateRegistry& state, const CliArgs& args);

}  // namespace quenlix
