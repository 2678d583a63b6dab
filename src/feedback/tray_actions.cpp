/*
 * Carries out a click on a tray menu item, which arrives as the item's id. Showing the window,
 * quitting, cancelling and asking for an update check run directly on the calling thread, while
 * unloading, copying and switching models are posted to the pool because they touch the engine,
 * the history or the clipboard. The posted jobs have nobody to return a result to, so their
 * outcomes end up in the log.
 */
#include "feedback/tray_actions.h"

#include "base/environment.h"
#include "base/log.h"
#include "base/text.h"
#include "feedback/tray.h"
#include "feedback/tray_menu.h"
#include "managers/active_model.h"
#include "managers/history/history_manager.h"
#include "managers/transcription/transcription_manager.h"
#include "platform/clipboard.h"
#include "settings/settings_store.h"
#include "shell/app_windows.h"
#include "shell/events.h"

namespace quenlix {
namespace {

constexpr Logger kLog{"quenlix_lib::tray"};

void copy_last_transcript(const TrayServices& services) {
    const auto latest = services.history.get_latest_completed_entry();
    if (!latest) return kLog.error("Failed to fetch last completed transcription entry: {}", latest.error());
    const std::optional<HistoryEntry>& entry = *latest;
    if (!entry) return kLog.warn("No completed transcription history entries available for tray copy.");

    // Post-processed text is preferred whenever the entry has one; the raw transcription is used
    // only when that optional is empty.
    const std::string text = entry->post_processed_text.value_or(entry->transcription_text);
    if (is_blank(text)) return kLog.warn("Last completed transcription is empty; skipping tray copy.");
    if (const auto copied = services.clipboard.write_text(text)) {
        kLog.info("Copied last transcript to clipboard via tray.");
    } else {
        kLog.error("Failed to copy last transcript to clipboard: {}", copied.error());
    }
}

void unload_model(const TrayServices& services) {
    // The menu was built from an earlier snapshot, so the model may have gone by the time this job
    // runs.
    if (!services.transcription.is_model_loaded()) return kLog.warn("No model is currently loaded.");
    services.transcription.unload_model();
    kLog.info("Model unloaded via tray.");
}

void switch_model_from_tray(const TrayServices& services, const std::string& model_id) {
    if (const auto switched = services.active_model.switch_active_model(model_id)) {
        kLog.info("Model switched to {} via tray.", model_id);
    } else {
        kLog.error("Failed to switch model via tray: {}", switched.error());
    }
    // Runs after a failure too, so that the menu's check mark and title follow whatever selection
    // the settings now hold.
    services.tray.sync_tray();
}

void check_for_updates(const TrayServices& services) {
    // Tested again here because the setting may have changed since the menu was drawn.
    if (!services.settings.get_settings().update_checks_enabled || update_checks_locked()) return;
    services.windows.show_main_window();
    services.events.emit("check-for-updates");
}

}  // namespace

// Ids that match no branch, such as that of the version line, are ignored.
void handle_tray_menu_event(const TrayServices& services, const std::string& id) {
    if (id == tray_item::kQuit) {
        services.desktop.quit();
    } else if (id == tray_item::kCancel) {
        services.cancel_active_operation();
    } else if (id == tray_item::kSettings) {
        services.windows.show_main_window();
    } else if (id == tray_item::kCheckUpdates) {
        check_for_updates(services);
    } else if (id == tray_item::kUnloadModel) {
        // The job captures a copy of `services`, but that copies references: the objects behind
        // them must outlive the job.
        services.pool.post([services] { unload_model(services); });
    } else if (id == tray_item::kCopyLastTranscript) {
        services.pool.post([services] { copy_last_transcript(services); });
    } else if (id.starts_with(tray_item::kModelSelect)) {
        // Cuts the prefix off: "model_select:tiny" gives "tiny".
        const std::string model_id = id.substr(tray_item::kModelSelect.size());
        // A click on the model already selected does not reload it.
        if (model_id == services.settings.get_settings().selected_model) return;
        services.pool.post([services, model_id] { switch_model_from_tray(services, model_id); });
    }
}

}  // namespace quenlix
