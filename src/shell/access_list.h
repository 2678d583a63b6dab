#pragma once

#include <string_view>

namespace quenlix {

/// The shell's own services are called as "plugin:<service>|<command>".
inline constexpr std::string_view kPluginPrefix = "plugin:";

/// Whether a window may call a command of the shell's services. The application's own commands are not checked.
bool is_granted(std::string_view window, std::string_view key);

}  // namespace quenlix
