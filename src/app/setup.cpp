#include "app/setup.h"

#include <algorithm>

#include "app/core_logic.h"
#include "base/log.h"
#include "base/thread_pool.h"
#include "feedback/tray.h"
#include "managers/audio/audio_recording_manager.h"
#include "managers/audio/microphone_permission.h"
#include "managers/model/model_manager.h"
#include "managers/transcription/accelerators.h"
#include "managers/transcription/transcription_manager.h"
#include "paste_tx/text_delivery.h"
#include "settings/conversions.h"
#include "settings/settings_store.h"
#include "shell/app_windows.h"
#include "shell/logging.h"
#include "shell/typed_events.h"
#include "shortcut/shortcuts.h"

namespace quenlix {
namespace {

constexpr Logger kLog{"quenlix_lib"};

void apply_log_settings(Logging& logging, const AppSettings& settings, const CliArgs& args) {
    logging.set_level(args.debug ? Severity::Trace : severity_of(settings.log_level));
    logging.set_debug_mode(args.debug || settings.debug_mode);
}

/// Without a tray icon, a hidden window would leave no way to reach the program.
bool starts_in_tray(const AppSettings& settings, const CliArgs& args) {
    return (args.start_hidden || settings.start_hidden) && settings.show_tray_icon && !args.no_tray;
}

/// A user who is set up to dictate but denied the microphone has to see why nothing is heard.
bool needs_permission_onboarding(const ModelManager& models) {
    return std::ranges::any_of(models.get_available_models(), &ModelInfo::is_downloaded) &&
           microphone_permission_status(platform::read_microphone_consent()).overall_access ==
               platform::PermissionAccess::Denied;
}

}  // namespace

Result<void> setup_app(StateRegistry& state, const CliArgs& args) {
    // Before any window or manager exists, so that whatever emits finds its event's name.
    auto& typed_events = state.emplace<TypedEventTable>();
    typed_events.mount(state.get<TypedEventRegistry>());
    state.get<Events>().mount_typed_events(typed_events);

    auto& windows = state.get<AppWindows>();
    RETURN_IF_ERROR(windows.create_main_window());

    const AppSettings settings = state.get<SettingsStore>().get_settings();
    windows.apply_window_theme(window_theme_of(settings.theme));
    apply_log_settings(state.get<Logging>(), settings, args);

    RETURN_IF_ERROR(initialize_core_logic(state));
    state.get<ThreadPool>().post(warm_up_native_devices);
    if (args.no_tray) state.get<Tray>().set_tray_visibility(false);

    if (needs_permission_onboarding(state.get<ModelManager>())) {
        kLog.info("Windows microphone permissions are denied; forcing main window visible for onboarding");
        windows.show_main_window();
    } else if (!starts_in_tray(settings, args)) {
        windows.show_main_window();
    }
    return {};
}

void shut_down(StateRegistry& state) {
    state.get<Tray>().shut_down();
    state.get<Shortcuts>().shut_down();
    state.get<AudioRecordingManager>().shut_down();
    state.get<TranscriptionManager>().unload_model();
    state.get<SettingsStore>().flush();
    state.get<TextDelivery>().shut_down();
}

}  // namespace quenlix
