#include "app/core_logic.h"

#include "base/log.h"
#include "feedback/audio_feedback.h"
#include "managers/audio/audio_recording_manager.h"
#include "settings/settings_store.h"
#include "shell/app_windows.h"
#include "shell/autostart.h"
#include "shell/events.h"

namespace quenlix {
namespace {

constexpr Logger kLog{"quenlix_lib"};

void create_audio(StateRegistry& state) {
    auto& settings = state.get<SettingsStore>();
    const auto& paths = state.get<AppPaths>();
    const auto& host = state.manage(platform::create_audio_host());
    state.emplace<AudioRecordingManager>(AudioEnvironment{settings, state.get<Events>(), paths, system_clock(), host},
                                         state.manage(platform::create_output_mute()), RecorderCallbacks{});
    state.emplace<AudioFeedback>(settings, paths, host, state.get<ThreadPool>());
}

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
    create_audio(state);
    apply_autostart_setting(state.get<SettingsStore>().get_settings().autostart_enabled);
    create_recording_overlay(state);
    return {};
}

}  // namespace quenlix
