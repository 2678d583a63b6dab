/*
 * Answers the pages' model commands by passing each to the object that owns the matter.
 * ModelManager lists, looks up and rescans models and cancels downloads, ModelDownloader fetches
 * them, and ActiveModel switches and deletes them. The selected model is read from the settings,
 * while the loaded one is asked of the TranscriptionManager, so the two answers can differ.
 */
#include "commands/model_commands.h"

#include "feedback/tray.h"
#include "managers/active_model.h"
#include "managers/model/download/model_downloader.h"
#include "managers/model/model_manager.h"
#include "managers/transcription/transcription_manager.h"

namespace quenlix {

Result<std::vector<ModelInfo>> get_available_models(const CommandContext& context) {
    return context.get<ModelManager>().get_available_models();
}

Result<std::optional<ModelInfo>> get_model_info(const CommandContext& context, const std::string& model_id) {
    return context.get<ModelManager>().get_model_info(model_id);
}

Result<void> download_model(const CommandContext& context, const std::string& model_id) {
    return context.get<ModelDownloader>().download_model(model_id);
}

Result<void> delete_model(const CommandContext& context, const std::string& model_id) {
    // Goes through ActiveModel, which also handles switching, and not straight to ModelManager.
    return context.get<ActiveModel>().delete_model(model_id);
}

Result<void> cancel_download(const CommandContext& context, const std::string& model_id) {
    context.get<ModelManager>().cancel_download(model_id);
    // Reports success in any case, so the answer does not tell whether a download was running.
    return {};
}

Result<void> set_active_model(const CommandContext& context, const std::string& model_id) {
    auto switched = context.get<ActiveModel>().switch_active_model(model_id);
    // No event tells that a failed load has restored the earlier selection.
    if (!switched) context.get<Tray>().sync_tray();
    // The outcome was kept in a variable so that the tray can be brought up to date first and the
    // page still gets the original error.
    return switched;
}

Result<std::string> get_current_model(const CommandContext& context) {
    return context.settings().get_settings().selected_model;
}

Result<std::optional<std::string>> get_transcription_model_status(const CommandContext& context) {
    return context.get<TranscriptionManager>().current_model_id();
}

Result<bool> is_model_loading(const CommandContext& context) {
    // An empty optional means that no model is loaded and gives true.
    return !context.get<TranscriptionManager>().current_model_id();
}

Result<void> rescan_local_models(const CommandContext& context) {
    // Caught here so that the page gets this text and not the general one that run_command() in
    // dispatch.cpp would make.
    try {
        context.get<ModelManager>().rescan_models();
        return {};
    } catch (const std::exception& error) {
        return fail("rescan task panicked: {}", error.what());
    }
}

}  // namespace quenlix
