#include "app/shell_setup.h"

#include "base/log.h"
#include "base/thread_pool.h"
#include "commands/dispatch.h"
#include "feedback/tray.h"
#include "shell/app_windows.h"
#include "shell/bridge.h"
#include "shell/page_services.h"
#include "shell/updater/updater_service.h"

namespace quenlix {
namespace {

constexpr Logger kLog{"quenlix_lib"};

void handle_theme_change(StateRegistry& state, platform::WindowTheme theme) {
    kLog.info("Theme changed to: {}", theme == platform::WindowTheme::Dark ? "Dark" : "Light");
    if (auto* tray = state.find<Tray>()) tray->sync_tray();
}

}  // namespace

Result<void> install_shell(StateRegistry& state, const AppContext& context) {
    const auto& paths = state.get<AppPaths>();
    const AssetServer assets(context.pages, paths.recordings_dir());
    ASSIGN_OR_RETURN(auto created, platform::create_desktop({
                                       .webview_dir = paths.webview_dir,
                                       .window_icon = context.window_icon,
                                       .serve = std::bind_front(&AssetServer::serve, assets),
                                       .on_theme_changed = std::bind_front(handle_theme_change, std::ref(state)),
                                   }));
    auto& desktop = state.manage(std::move(created));

    const auto evaluate = [&state](std::string_view label, const std::string& script) {
        if (auto* window = state.get<AppWindows>().find(label)) window->evaluate(script);
    };
    auto& bridge = state.emplace<Bridge>(desktop, state.get<Events>(), evaluate, [&state](CommandCall call) {
        return dispatch_command(state, std::move(call));
    });
    state.emplace<AppWindows>(desktop, Bridge::page_script(context.distribution),
                              std::bind_front(&Bridge::receive, &bridge));

    add_page_services(bridge, desktop, state.get<ThreadPool>(), paths, [&state, &desktop] {
        state.emplace<RestartRequest>();
        desktop.quit();
    });
    state.emplace<UpdaterService>(Updater(state.get<Distribution>(), system_clock()), bridge, state.get<ThreadPool>(),
                                  [&desktop] { desktop.quit(); });
    return {};
}

}  // namespace quenlix
