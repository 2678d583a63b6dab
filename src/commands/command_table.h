#pragma once

#include <span>

#include "commands/command.h"

namespace quenlix {

/// Every command that the pages can call. After changing one, run scripts/generate-bindings.
std::span<const Command> command_table();

/// The payload types of the events that are sent with emit_typed_event().
std::span<const TypeSpeller> typed_event_payloads();

}  // namespace quenlix
