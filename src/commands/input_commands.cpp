/*
 * Passes the request to set up input simulation on to the shared InputSimulatorState.
 */
#include "commands/input_commands.h"

#include "paste_tx/input_simulator_state.h"

namespace quenlix {

Result<void> initialize_input_simulator(const CommandContext& context) {
    return context.get<InputSimulatorState>().initialize();
}

}  // namespace quenlix
