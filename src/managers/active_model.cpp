/*
 * Changes or removes the selected model, writing the settings and driving the engine in a fixed
 * order. A switch claims the loading slot, checks the model, stores the selection and then loads,
 * undoing the stored selection if the load fails. A deletion first detaches the model from the
 * engine and the settings if it is the selected one.
 */
#include "managers/active_model.h"

#include "base/log.h"
#include "managers/model/model_manager.h"
#include "managers/transcription/transcription_events.h"
#include "managers/transcription/transcription_manager.h"
#include "settings/settings_store.h"

namespace quenlix {
namespace {

constexpr Logger kLog{"quenlix_lib::commands::models"};

// Changes just these two fields inside the store's update, so that undoing a selection does not
// overwrite other settings altered in the meantime.
void store_selection(SettingsStore& store, const std::string& model_id, bool onboarding_completed) {
    store.update([&](AppSettings& settings) {
        settings.selected_model = model_id;
        settings.onboarding_completed = onboarding_completed;
    });
}

}  // namespace

Result<void> ActiveModel::switch_active_model(const std::string& model_id) {
    // Held until the function returns. Without it, a second switch could store its selection
    // during this load, and a failure here would then put the older one back over it.
    const LoadingGuard loading = transcription_.try_start_loading();
    if (!loading) return fail("Model load already in progress");

    const auto model = models_.get_model_info(model_id);
    if (!model) return model_not_found_error(model_id);
    if (!model->is_downloaded) return fail("Model not downloaded: {}", model_id);

    // Stored before the load, so that whoever hears the load's events already reads the new selection.
    const AppSettings before = settings_.get_settings();
    store_selection(settings_, model_id, true);

    // A model that is unloaded right after use is not loaded in advance. No load takes place to
    // announce the change, so the event is sent from here.
    if (before.model_unload_timeout == ModelUnloadTimeout::Immediately) {
        emit_model_state_changed(events_,
                                 {.event_type = "selection_changed", .model_id = model_id, .model_name = model->name});
        kLog.info("Model selection changed to {} (not loading — unload set to Immediately).", model_id);
        return {};
    }

    auto loaded = transcription_.load_model(model_id);
    // Onboarding goes back to its earlier value as well, so a failed first load does not count as
    // having completed it.
    if (!loaded) store_selection(settings_, before.selected_model, before.onboarding_completed);
    return loaded;
}

// Detaching comes first, so that neither the engine nor the settings refer to the model when it is
// deleted. The result is that of the deletion alone.
Result<void> ActiveModel::delete_model(const std::string& model_id) {
    if (settings_.get_settings().selected_model == model_id) {
        transcription_.unload_model();
        settings_.update([](AppSettings& settings) { settings.selected_model.clear(); });
    }
    return models_.delete_model(model_id);
}

}  // namespace quenlix
