#include "app/core_logic.h"

#include "base/log.h"
#include "settings/settings_store.h"
#include "shell/app_windows.h"
#include "shell/autostart.h"

namespace quenlix {
namespace {

constexpr Logger kLog{"quenlix_lib"};

void create_recording_overlay(StateRegistry& state) {
    if (!state.get<platform::Desktop>().primary_monitor()) {
        kLog.debug("Failed to determine overlay position, not creating overlay window");
    } else if (const auto created = state.get<AppWindows>().create_overlay_window(); !created) {
        kLog.debug("Failed to create recording overlay window: {}", created.error());
    } else {
        kLog.debug("Recording overlay window created successfully (hidden)");
    }
}

}  // namespace

Result<void> initialize_core_logic(StateRegistry& state) {
    apply_autostart_setting(state.get<SettingsStore>().get_settings().autostart_enabled);
    create_recording_overlay(state);
    return {};
}

}  // namespace quenlix
