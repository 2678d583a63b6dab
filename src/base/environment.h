#pragma once

#include <optional>
#include <string>

#include "base/result.h"

namespace quenlix {

std::optional<std::string> get_environment(const std::string& name);

/// Only before the process has a second thread.
Result<void> set_environment(const std::string& name, const std::string& value);

/// The one rule for boolean variables: false when absent, blank, "0", "no", "off" or "false"; else true.
bool env_flag_enabled(const std::string& name);

/// Whether QUENLIX_DISABLE_UPDATER locks update checks off. The first call settles the answer.
bool update_checks_locked();

}  // namespace quenlix
