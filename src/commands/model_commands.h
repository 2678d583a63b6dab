/*
 * Declares the commands with which the pages list, fetch, delete, choose and query models. Those
 * that take a model_id expect the same kind of id that ModelInfo entries are looked up by.
 */
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "commands/command_context.h"
#include "managers/model/model_info.h"

namespace quenlix {

Result<std::vector<ModelInfo>> get_available_models(const CommandContext& context);
// A success can still hold an empty optional, so callers must check both layers.
Result<std::optional<ModelInfo>> get_model_info(const CommandContext& context, const std::string& model_id);
Result<void> download_model(const CommandContext& context, const std::string& model_id);
Result<void> delete_model(const CommandContext& context, const std::string& model_id);
Result<void> cancel_download(const CommandContext& context, const std::string& model_id);
Result<void> set_active_model(const CommandContext& context, const std::string& model_id);
// Gives the selection stored in the settings, whether or not that model is loaded.
Result<std::string> get_current_model(const CommandContext& context);
// Gives the id of the loaded model, or nothing when none is loaded.
Result<std::optional<std::string>> get_transcription_model_status(const CommandContext& context);

/// True whenever no model is loaded, whether or not a load is under way.
Result<bool> is_model_loading(const CommandContext& context);

Result<void> rescan_local_models(const CommandContext& context);

}  // namespace quenlix
