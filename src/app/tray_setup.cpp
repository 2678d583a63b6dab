#include "app/tray_setup.h"

#include "base/thread_pool.h"
#include "dictation/dictation.h"
#include "feedback/tray.h"
#include "feedback/tray_actions.h"
#include "feedback/tray_menu.h"
#include "managers/active_model.h"
#include "managers/history/history_manager.h"
#include "managers/model/model_manager.h"
#include "managers/transcription/transcription_manager.h"
#include "platform/clipboard.h"
#include "settings/settings_store.h"
#include "shell/app_paths.h"
#include "shell/app_windows.h"
#include "shell/events.h"

namespace quenlix {
namespace {

TrayServices tray_services(StateRegistry& state) {
    return {.desktop = state.get<platform::Desktop>(),
            .clipboard = state.get<platform::Clipboard>(),
            .pool = state.get<ThreadPool>(),
            .windows = state.get<AppWindows>(),
            .events = state.get<Events>(),
            .settings = state.get<SettingsStore>(),
            .active_model = state.get<ActiveModel>(),
            .transcription = state.get<TranscriptionManager>(),
            .history = state.get<HistoryManager>(),
            .tray = state.get<Tray>(),
            .cancel_active_operation = [&state] { state.get<Dictation>().cancel_active_operation(); }};
}

}  // namespace

Result<void> create_tray(StateRegistry& state) {
    auto& desktop = state.get<platform::Desktop>();
    const auto& settings = state.get<SettingsStore>();
    const TraySources sources{settings, state.get<ModelManager>(), state.get<TranscriptionManager>(), desktop};
    const platform::TrayCallbacks callbacks{
        .on_left_click = [&state] { state.get<AppWindows>().show_main_window(); },
        .on_menu_item = [&state](const std::string& id) { handle_tray_menu_event(tray_services(state), id); },
    };
    const auto create_icon = [&](const platform::Image& image) {
        return platform::create_tray_icon(image, version_label(), callbacks);
    };
    ASSIGN_OR_RETURN(auto created, Tray::create(desktop, state.get<AppPaths>().resource_dir,
                                                std::bind_front(tray_snapshot, sources), create_icon));

    Tray& tray = state.manage(std::move(created));
    if (!settings.get_settings().show_tray_icon) tray.set_tray_visibility(false);
    tray.follow(state.get<Events>());
    return {};
}

}  // namespace quenlix
