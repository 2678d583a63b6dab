#pragma once

#include "base/result.h"

namespace quenlix {

/// Keeps implicit Vulkan layers (game overlays, capture tools) out of the speech engine's GPU devices, unless the
/// user has said otherwise. Must run before a second thread exists.
Result<void> apply_vulkan_loader_policy();

void log_vulkan_loader_policy();

}  // namespace quenlix
