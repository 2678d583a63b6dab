#pragma once

#include <span>

#include "commands/command.h"
#include "shell/typed_events.h"

namespace quenlix {

/// Every command that the pages can call. After changing one, run scripts/generate-bindings.
std::span<const Command> command_table();

/// The payload types of the events that are sent with emit_typed_event(), for the pages' bindings.
std::span<const TypeSpeller> typed_event_payloads();

/// Registers those events under their names, once at start-up.
Result<TypedEventRegistry> register_typed_events();

}  // namespace quenlix
