#include "commands/app_commands.h"

#include "base/environment.h"
#include "shell/app_paths.h"

namespace quenlix {

Result<void> trigger_update_check(const CommandContext& context) {
    if (context.settings().get_settings().update_checks_enabled && !update_checks_locked()) {
        context.events().emit("check-for-updates");
    }
    return {};
}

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
    return to_utf8(context.get<AppPaths>().app_data_dir);
}

Result<std::string> get_log_dir_path(const CommandContext& context) {
    return to_utf8(context.get<AppPaths>().log_dir);
}

}  // namespace quenlix
