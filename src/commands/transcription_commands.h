/*
 * Declares the commands that choose the transcription hardware and report or unload the model,
 * with the status record they answer with.
 */
#pragma once

#include <optional>
#include <string>

#include "commands/command_context.h"
#include "managers/transcription/accelerators.h"

namespace quenlix {

struct ModelLoadStatus {
    bool is_loaded = false;
    // Optional, so that having no current model needs no special string.
    std::optional<std::string> current_model;
};

// Pairs each field's name with its member at compile time; a member added to the struct needs an
// entry here to be described.
constexpr auto describe(Type<ModelLoadStatus>) {
    return record("ModelLoadStatus", field("is_loaded", &ModelLoadStatus::is_loaded),
                  field("current_model", &ModelLoadStatus::current_model));
}

AvailableAccelerators get_available_accelerators(const CommandContext& context);

// These three leave the loaded model as it is; the next dictation loads it anew.
Result<void> change_vocalith_accelerator_setting(const CommandContext& context, VocalithAcceleratorSetting accelerator);
Result<void> change_ort_accelerator_setting(const CommandContext& context, OrtAcceleratorSetting accelerator);
Result<void> change_vocalith_gpu_device(const CommandContext& context, std::optional<std::string> device);

Result<ModelLoadStatus> get_model_load_status(const CommandContext& context);
// Leaves the settings alone, unlike the three commands above that change them.
Result<void> unload_model_manually(const CommandContext& context);

}  // namespace quenlix
