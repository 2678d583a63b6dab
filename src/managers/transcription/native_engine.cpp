/*
 * Chooses where a native model runs, loads it and does batch runs on it. Loading opens the model,
 * creates a session and passes the model's capabilities to the registry. Run parameters come from
 * build_native_run_options, for batch runs and live previews alike, and it leaves out what the
 * capabilities do not cover. The output is therefore filled from those parameters, not from the
 * user's settings.
 */
#include "managers/transcription/native_engine.h"

#include <algorithm>

#include <fmt/ranges.h>

#include "managers/model/model_manager.h"
#include "managers/transcription/output_language.h"
#include "managers/transcription/transcription_log.h"

namespace quenlix {

using namespace vocalith_binding;
using transcription::kLog;

Result<LoadOptions> choose_load_options(const AppSettings& settings, std::optional<std::uint64_t> device_index,
                                        Host host) {
    // A given index overrules both the settings and the host. If it cannot be resolved, the load
    // fails instead of moving to another device.
    if (device_index) {
        ASSIGN_OR_RETURN(auto device, select_device_by_index(*device_index));
        return LoadOptions{.device = std::move(device)};
    }
    // An emulated host gets the CPU whatever accelerator the settings name.
    if (host == Host::Arm64Emulated || settings.vocalith_accelerator == VocalithAcceleratorSetting::Cpu) {
        return LoadOptions{.backend = BackendPreference::Cpu};
    }
    return LoadOptions{.device = resolve_gpu_device(settings.vocalith_accelerator, settings.vocalith_gpu_device, host)};
}

Result<NativeSession> load_native_engine(const std::string& model_id, const fs::path& path, const LoadOptions& options,
                                         ModelManager& models) {
    const auto loaded = NativeModel::load(path, options);
    if (!loaded) return fail("Failed to load whisper model {}: {}", model_id, loaded.error());
    auto session = NativeSession::create(*loaded);
    if (!session) return fail("Failed to create session for whisper model {}: {}", model_id, session.error());

    const NativeModel& model = **loaded;
    const NativeCapabilities capabilities = model.capabilities();
    // Done once the session exists, so a load that fails at either step leaves the registry as it
    // was.
    models.update_model_capabilities(model_id,
                                     {.streaming = capabilities.supports_streaming,
                                      .translate = capabilities.supports_translate,
                                      .lang_detect = capabilities.supports_language_detect},
                                     capabilities.languages);

    const auto bound_device = model.device_info();
    kLog.info(
        "Loaded whisper model '{}' (requested {}, requested device '{}', bound backend '{}', bound device '{}', "
        "supports_streaming={}, supports_translate={}, supports_language_detect={})",
        model_id, options.backend == BackendPreference::Cpu ? "Cpu" : "Auto",
        options.device ? options.device->display_name() : "automatic", model.backend(),
        bound_device ? bound_device->display_name() : "unknown", capabilities.supports_streaming,
        capabilities.supports_translate, capabilities.supports_language_detect);
    return std::move(*session);
}

RunParams build_native_run_options(bool translate_to_english, const std::string& language,
                                   const NativeCapabilities& capabilities) {
    RunParams params;
    // The code must be in the model's list exactly as spelled. With "en" and "de" listed, "de" is
    // set, while "auto" or "fr" leaves the language empty.
    if (language != kAutomaticLanguage && std::ranges::count(capabilities.languages, language) > 0) {
        params.language = language;
    }
    // An empty optional also differs from "en", so a run without a set language can still
    // translate. Only a source known to be English rules it out: "de" becomes a translation into
    // "en", while "en" stays a transcription.
    if (translate_to_english && capabilities.supports_translate && params.language != "en") {
        params.task = Task::Translate;
        params.target_language = "en";
    }
    return params;
}

BindingResult<EngineOutput> run_native_engine(NativeSession& session, const EngineInput& input) {
    const NativeModel& model = session.model();
    const AppSettings& settings = input.settings;
    // Not const, because the language list is moved into the output at the end.
    NativeCapabilities capabilities = model.capabilities();
    kLog.debug("vocalith-binding model '{}' on '{}': initial_prompt={}, translate={}, languages={}",
               settings.selected_model, model.backend(), model.supports_initial_prompt(),
               capabilities.supports_translate, capabilities.languages);

    RunParams params = build_native_run_options(settings.translate_to_english, input.language, capabilities);
    const bool translates = params.task == Task::Translate;
    // Only the whisper architecture gets the custom words as a prompt. The flag travels with the
    // output, so its reader can tell whether the engine has already seen them.
    const bool has_prompt = model.architecture() == "whisper" && !settings.custom_words.empty();
    if (has_prompt) {
        // The words "Anna" and "Oslo" become the prompt "Anna, Oslo".
        params.extension = WhisperExtension{.initial_prompt = fmt::to_string(fmt::join(settings.custom_words, ", "))};
    }
    kLog.debug("vocalith-binding run: task={}, language={}, initial_prompt={}", translates ? "Translate" : "Transcribe",
               params.language.value_or("none"), has_prompt);

    ASSIGN_OR_RETURN(RunResult result, session.run(input.samples, params));
    // The parameters can be moved from now that the run is over. The language is the one asked
    // for, empty if there was none, and stays apart from the one that the engine detected.
    return EngineOutput{.text = std::move(result.full_text),
                        .language = std::move(params.language),
                        .translated = translates,
                        .detected_language = std::move(result.detected_language),
                        .custom_words_in_prompt = has_prompt,
                        .model_languages = std::move(capabilities.languages)};
}

}  // namespace quenlix
