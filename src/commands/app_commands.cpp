/*
 * Answers the general commands by fetching one object from the context and passing on what it
 * says. The handlers keep no state of their own. The folder commands take their paths from
 * AppPaths, either as text for display or handed to the platform's opener, whose failure gets a
 * message naming the folder.
 */
#include "commands/app_commands.h"

#include "base/environment.h"
#include "dictation/dictation.h"
#include "feedback/overlay.h"
#include "platform/opener.h"
#include "shell/app_paths.h"
#include "shell/app_windows.h"

namespace quenlix {

Result<void> show_main_window_command(const CommandContext& context) {
    context.get<AppWindows>().show_main_window();
    return {};
}

void cancel_operation(const CommandContext& context) {
    context.get<Dictation>().cancel_active_operation();
}

OverlaySnapshot get_overlay_state(const CommandContext& context) {
    return context.get<RecordingOverlay>().snapshot();
}

Result<void> trigger_update_check(const CommandContext& context) {
    // With the setting off or the checks locked, nothing is emitted and the command still
    // succeeds, so success does not tell the caller that a check began.
    if (context.settings().get_settings().update_checks_enabled && !update_checks_locked()) {
        context.events().emit("check-for-updates");
    }
    return {};
}

// The context goes unused, but command() accepts only handlers that take it first.
bool is_update_checks_locked(const CommandContext&) {
    return update_checks_locked();
}

Result<AppSettings> get_app_settings(const CommandContext& context) {
    return context.settings().get_settings();
}

Result<AppSettings> answer_default_settings(const CommandContext& context) {
    return context.settings().get_default_settings();
}

bool is_portable(const CommandContext& context) {
    return context.get<AppPaths>().portable;
}

Result<std::string> get_app_dir_path(const CommandContext& context) {
    // The answer travels as JSON text, which needs UTF-8 and not the platform's own path encoding.
    return to_utf8(context.get<AppPaths>().app_data_dir);
}

Result<std::string> get_log_dir_path(const CommandContext& context) {
    return to_utf8(context.get<AppPaths>().log_dir);
}

Result<void> open_recordings_folder(const CommandContext& context) {
    return platform::open_path(context.get<AppPaths>().recordings_dir()).context("Failed to open recordings folder");
}

Result<void> open_log_dir(const CommandContext& context) {
    return platform::open_path(context.get<AppPaths>().log_dir).context("Failed to open log directory");
}

Result<void> open_app_data_dir(const CommandContext& context) {
    return platform::open_path(context.get<AppPaths>().app_data_dir).context("Failed to open app data directory");
}

}  // namespace quenlix
