#pragma once

#include "base/result.h"
#include "shell/state_registry.h"

namespace quenlix {

/// Registers the `Tray`, with its clicks connected. Needs the managers and the clipboard.
Result<void> create_tray(StateRegistry& state);

}  // namespace quenlix
