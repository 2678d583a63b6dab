#include "app/setup.h"

#include "app/core_logic.h"
#include "managers/audio/audio_recording_manager.h"
#include "settings/conversions.h"
#include "settings/settings_store.h"
#include "shell/app_windows.h"
#include "shell/logging.h"

namespace quenlix {
namespace {

void apply_log_settings(Logging& logging, const AppSettings& settings, const CliArgs& args) {
    logging.set_level(args.debug ? Severity::Trace : severity_of(settings.log_level));
    logging.set_debug_mode(args.debug || settings.debug_mode);
}

/// Without a tray icon, a hidden window would leave no way to reach the program.
bool starts_in_tray(const AppSettings& settings, const CliArgs& args) {
    return (args.start_hidden || settings.start_hidden) && settings.show_tray_icon && !args.no_tray;
}

}  // namespace

Result<void> setup_app(StateRegistry& state, const CliArgs& args) {
    auto& windows = state.get<AppWindows>();
    RETURN_IF_ERROR(windows.create_main_window());

    const AppSettings settings = state.get<SettingsStore>().get_settings();
    windows.apply_window_theme(window_theme_of(settings.theme));
    apply_log_settings(state.get<Logging>(), settings, args);

    RETURN_IF_ERROR(initialize_core_logic(state));

    if (!starts_in_tray(settings, args)) windows.show_main_window();
    return {};
}

void shut_down(StateRegistry& state) {
    state.get<AudioRecordingManager>().shut_down();
    state.get<SettingsStore>().flush();
}

}  // namespace quenlix
