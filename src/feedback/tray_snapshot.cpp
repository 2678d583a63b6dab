/*
 * Gathers from the settings, the model list, the engine and the desktop what the tray should show
 * at this moment, as plain values. The caller supplies the dictation state, which selects the icon
 * and makes the menu busy or idle. Nothing is cached between calls.
 */
#include "feedback/tray_snapshot.h"

#include <algorithm>

#include "managers/model/model_manager.h"
#include "managers/transcription/transcription_manager.h"
#include "platform/desktop.h"
#include "settings/settings_store.h"

namespace quenlix {
namespace {

std::string_view icon_name(TrayState state) {
    switch (state) {
        case TrayState::Idle: return "idle";
        case TrayState::Recording: return "recording";
        case TrayState::Transcribing: return "transcribing";
    }
    // Reached only by a value outside the enumeration; each named state has returned above.
    return {};
}

std::vector<TrayModelEntry> downloaded_models(const ModelManager& models) {
    std::vector<TrayModelEntry> entries;
    for (const ModelInfo& model : models.get_available_models()) {
        if (model.is_downloaded) entries.push_back({model.id, model.name});
    }
    // Compares names byte by byte, so "Zeta" comes before "alpha". Models of the same name keep
    // the order in which the manager lists them.
    std::ranges::stable_sort(entries, {}, &TrayModelEntry::name);
    return entries;
}

}  // namespace

TraySnapshot tray_snapshot(const TraySources& sources, TrayState state) {
    // Read once, so that the selection, the language and the update setting all come from the same
    // state of the store.
    const AppSettings settings = sources.settings.get_settings();
    // A light bar needs the dark drawing.
    const std::string_view variant = sources.desktop.system_uses_light_theme() ? "_dark" : "";
    // Recording on a light bar, for example, gives "resources/tray_recording_dark.png", and on a
    // dark one "resources/tray_recording.png".
    return {.menu = {.selected_model = settings.selected_model,
                     .models = downloaded_models(sources.models),
                     .app_language = settings.app_language,
                     .busy = state != TrayState::Idle,
                     .model_loaded = sources.transcription.is_model_loaded(),
                     .update_checks_enabled = settings.update_checks_enabled},
            .icon_path = fmt::format("resources/tray_{}{}.png", icon_name(state), variant)};
}

}  // namespace quenlix
