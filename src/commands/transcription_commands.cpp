/*
 * Connects the transcription commands to the settings store and the transcription manager.
 * Accelerator and device changes are stored and then marked for a reload, while the status and
 * unload commands act on the manager directly.
 */
#include "commands/transcription_commands.h"

#include "managers/transcription/transcription_manager.h"

namespace quenlix {
namespace {

// Value is deduced from both the member pointer and the argument, so the two types have to match
// exactly; a mismatch does not compile.
template <typename Value>
Result<void> store_for_next_load(const CommandContext& context, Value AppSettings::*key, Value value) {
    // Stored before the reload is requested, so that a load which follows the request finds the
    // new value.
    context.settings().set(key, std::move(value));
    context.get<TranscriptionManager>().request_reload();
    return {};
}

}  // namespace

AvailableAccelerators get_available_accelerators(const CommandContext&) {
    return available_accelerators();
}

Result<void> change_vocalith_accelerator_setting(const CommandContext& context,
                                                 VocalithAcceleratorSetting accelerator) {
    return store_for_next_load(context, &AppSettings::vocalith_accelerator, accelerator);
}

Result<void> change_ort_accelerator_setting(const CommandContext& context, OrtAcceleratorSetting accelerator) {
    return store_for_next_load(context, &AppSettings::ort_accelerator, accelerator);
}

Result<void> change_vocalith_gpu_device(const CommandContext& context, std::optional<std::string> device) {
    // An empty optional is stored like any other value and requests a reload too.
    return store_for_next_load(context, &AppSettings::vocalith_gpu_device, std::move(device));
}

Result<ModelLoadStatus> get_model_load_status(const CommandContext& context) {
    const auto& transcription = context.get<TranscriptionManager>();
    return ModelLoadStatus{transcription.is_model_loaded(), transcription.current_model_id()};
}

Result<void> unload_model_manually(const CommandContext& context) {
    context.get<TranscriptionManager>().unload_model();
    return {};
}

}  // namespace quenlix
