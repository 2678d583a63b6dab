/*
 * Declares the command that sets up the input simulator.
 */
#pragma once

#include "commands/command_context.h"

namespace quenlix {

Result<void> initialize_input_simulator(const CommandContext& context);

}  // namespace quenlix
