#pragma once

#include <string_view>
#include <vector>

#include "base/result.h"
#include "settings/app_settings.h"

namespace quenlix {

/// Whether a binding is registered between recordings. The cancel binding never is, and the post-processing one only
/// while post-processing is on.
bool is_standing(std::string_view id, const AppSettings& settings);

/// The standing bindings that the program has actions for.
std::vector<ShortcutBinding> start_up_bindings(const AppSettings& settings);

Result<void> validate_shortcut_for_implementation(std::string_view shortcut, KeyboardImplementation implementation);

}  // namespace quenlix
