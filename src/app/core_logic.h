#pragma once

#include "base/result.h"
#include "shell/state_registry.h"

namespace quenlix {

/// Creates the managers, the tray and the hidden overlay. Loads no model and arms no shortcut.
Result<void> initialize_core_logic(StateRegistry& state);

}  // namespace quenlix
