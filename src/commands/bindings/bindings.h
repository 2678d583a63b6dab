#pragma once

#include <span>
#include <string>

#include "commands/command.h"

namespace quenlix {

/// The TypeScript module through which the pages call the commands and hear the typed events.
std::string generate_bindings(std::span<const Command> commands, std::span<const TypeSpeller> event_payloads);

}  // namespace quenlix
