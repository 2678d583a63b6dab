#pragma once

#include "base/log.h"

namespace quenlix {

inline constexpr Logger kSettingsLog{"quenlix_lib::settings"};

/// Stands for a secret in whatever may reach a log.
inline constexpr std::string_view kRedactedSecret = "[REDACTED]";

}  // namespace quenlix
