/*
 * Declares the handlers for the window, the overlay, update checks, settings and application
 * folders. Each takes the context first, and its return type decides the answer: void becomes
 * null, a plain value is encoded, and a Result can also carry an error to the pages.
 */
#pragma once

#include <string>

#include "commands/command_context.h"
#include "feedback/overlay_payloads.h"

// The commands that belong to no other area.

namespace quenlix {

Result<void> show_main_window_command(const CommandContext& context);
void cancel_operation(const CommandContext& context);
OverlaySnapshot get_overlay_state(const CommandContext& context);

// Succeeds also when the check is skipped.
Result<void> trigger_update_check(const CommandContext& context);
bool is_update_checks_locked(const CommandContext& context);

Result<AppSettings> get_app_settings(const CommandContext& context);
Result<AppSettings> answer_default_settings(const CommandContext& context);

bool is_portable(const CommandContext& context);
Result<std::string> get_app_dir_path(const CommandContext& context);
Result<std::string> get_log_dir_path(const CommandContext& context);
Result<void> open_recordings_folder(const CommandContext& context);
Result<void> open_log_dir(const CommandContext& context);
Result<void> open_app_data_dir(const CommandContext& context);

}  // namespace quenlix
