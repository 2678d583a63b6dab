/*
 * Declares handlers that each set one preference and apply it where needed, plus a query for the
 * typing tools. Enumerated choices mostly come as text, switches as bool.
 */
#pragma once

#include <string>
#include <vector>

#include "commands/command_context.h"

// The settings commands that do more than store their argument.

namespace quenlix {

Result<void> change_sound_theme_setting(const CommandContext& context, const std::string& theme);
// This and the two overlay commands take the value's name; one that is unknown is replaced by a
// default with a logged warning, and the command still succeeds.
Result<void> change_theme_setting(const CommandContext& context, const std::string& name);
Result<void> change_overlay_position_setting(const CommandContext& context, const std::string& name);
Result<void> change_overlay_style_setting(const CommandContext& context, const std::string& name);
Result<void> change_app_language_setting(const CommandContext& context, const std::string& language);
Result<void> change_show_tray_icon_setting(const CommandContext& context, bool enabled);

Result<void> change_start_hidden_setting(const CommandContext& context, bool enabled);
Result<void> change_autostart_setting(const CommandContext& context, bool enabled);
Result<void> change_debug_mode_setting(const CommandContext& context, bool enabled);
// Takes the enum itself, so there is no fallback for an unknown name.
Result<void> set_log_level(const CommandContext& context, LogLevel level);

Result<void> change_paste_method_setting(const CommandContext& context, const std::string& method);
// The names given here are meant for change_typing_tool_setting; the context is not used.
std::vector<std::string> get_available_typing_tools(const CommandContext& context);
Result<void> change_typing_tool_setting(const CommandContext& context, const std::string& tool);
Result<void> change_clipboard_handling_setting(const CommandContext& context, const std::string& handling);
Result<void> change_auto_submit_key_setting(const CommandContext& context, const std::string& key);

// Fails, with the setting unchanged, while the update checks are locked by the environment.
Result<void> change_update_checks_setting(const CommandContext& context, bool enabled);
Result<void> change_show_whats_new_on_update_setting(const CommandContext& context, bool enabled);
// Surrounding whitespace is removed before the version is stored.
Result<void> change_whats_new_last_seen_version_setting(const CommandContext& context, const std::string& version);

}  // namespace quenlix
