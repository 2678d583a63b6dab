/*
 * Puts eight kinds of speech engine behind one class. load() picks the engine by the model's type
 * and stores it in a variant; transcribe() visits the variant and calls the run overload for the
 * kind it holds. Each overload passes on the part of the shared input that its engine accepts and
 * reports the language that was really asked for. The native engine has its own loader and fills
 * in its own output, while the others share load_onnx_engine and output_of.
 */
#include "managers/transcription/loaded_engine.h"

#include <algorithm>
#include <array>
#include <variant>

#include "managers/model/model_info.h"
#include "managers/transcription/native_engine.h"
#include "managers/transcription/output_language.h"
#include "platform/memory.h"
#include "vocalith_engines/engines.h"

namespace quenlix {
namespace {

using namespace vocalith_engines;
using vocalith_binding::NativeSession;

using Engine = std::variant<NativeSession, ParakeetModel, MoonshineModel, MoonshineStreamingModel, SenseVoiceModel,
                            GigaAmModel, CanaryModel, CohereModel>;

// Callers name Model explicitly, since it cannot be deduced from the arguments. The family appears
// only in the error message.
template <typename Model>
Result<Engine> load_onnx_engine(std::string_view family, const std::string& model_id, const fs::path& path) {
    auto model = Model::load(path);
    if (!model) return fail("Failed to load {} model {}: {}", family, model_id, model.error());
    return Engine(std::move(*model));
}

Result<Engine> load_engine(const ModelInfo& model, const fs::path& path, const AppSettings& settings,
                           std::optional<std::uint64_t> device_index, ModelManager& models) {
    // Each ONNX case returns from here, and only Vocalith goes on to the native path below. The
    // settings and the device index matter just there; the ONNX engines are loaded without them. A
    // new engine type needs a case of its own, or it would reach the native loader.
    switch (model.engine_type) {
        using enum EngineType;
        case Parakeet: return load_onnx_engine<ParakeetModel>("parakeet", model.id, path);
        case Moonshine: return load_onnx_engine<MoonshineModel>("moonshine", model.id, path);
        case MoonshineStreaming:
            return load_onnx_engine<MoonshineStreamingModel>("moonshine streaming", model.id, path);
        case SenseVoice: return load_onnx_engine<SenseVoiceModel>("SenseVoice", model.id, path);
        case GigaAM: return load_onnx_engine<GigaAmModel>("gigaam", model.id, path);
        case Canary: return load_onnx_engine<CanaryModel>("canary", model.id, path);
        case Cohere: return load_onnx_engine<CohereModel>("cohere", model.id, path);
        case Vocalith: break;
    }
    ASSIGN_OR_RETURN(const auto options, choose_load_options(settings, device_index));
    ASSIGN_OR_RETURN(NativeSession session, load_native_engine(model.id, path, options, models));
    return Engine(std::move(session));
}

// Takes an error of whatever type, so that output_of and the native run word their failures alike.
auto engine_transcription_error(std::string_view kind, const auto& error) {
    return fail("{} transcription failed: {}", kind, error);
}

// The language is the one that the engine was told to use, not one it detected, so the default of
// none suits engines that are told nothing.
Result<EngineOutput> output_of(std::string_view kind, EngineResult<TranscriptionResult> result,
                               std::optional<std::string> language = std::nullopt, bool translated = false) {
    if (!result) return engine_transcription_error(kind, result.error());
    return EngineOutput{.text = std::move(result->text), .language = std::move(language), .translated = translated};
}

// Keeps "auto" from being reported as if it were a language: "de" stays "de", while "auto" becomes
// nullopt.
std::optional<std::string> unless_automatic(const std::string& language) {
    if (language == kAutomaticLanguage) return std::nullopt;
    return language;
}

Result<EngineOutput> run(NativeSession& session, const EngineInput& input) {
    auto output = run_native_engine(session, input);
    if (!output) return engine_transcription_error("vocalith-binding", output.error());
    return std::move(*output);
}

// Only the samples go in, here as for both Moonshine kinds and GigaAM, so the user's language and
// the wish to translate have no effect and the output names no language.
Result<EngineOutput> run(const ParakeetModel& model, const EngineInput& input) {
    return output_of("Parakeet", model.transcribe(input.samples));
}

Result<EngineOutput> run(const MoonshineModel& model, const EngineInput& input) {
    return output_of("Moonshine", model.transcribe(input.samples));
}

Result<EngineOutput> run(const MoonshineStreamingModel& model, const EngineInput& input) {
    return output_of("Moonshine streaming", model.transcribe(input.samples));
}

Result<EngineOutput> run(const SenseVoiceModel& model, const EngineInput& input) {
    constexpr std::array kLanguages{"zh", "en", "ja", "ko", "yue"};
    // The match is exact, and anything outside the list goes in as "auto". So "ko" is passed and
    // reported as it is, while "de" or "zh-Hans" is passed as "auto" and reported as no language.
    const std::string language(std::ranges::count(kLanguages, input.language) > 0 ? input.language
                                                                                  : kAutomaticLanguage);
    return output_of("SenseVoice", model.transcribe(input.samples, language, InverseTextNormalization::On),
                     unless_automatic(language));
}

Result<EngineOutput> run(const GigaAmModel& model, const EngineInput& input) {
    return output_of("GigaAM", model.transcribe(input.samples));
}

Result<EngineOutput> run(const CanaryModel& model, const EngineInput& input) {
    const bool translate = input.settings.translate_to_english;
    // The language goes in unchanged, even when it is "auto", and only the report turns that into
    // none. The translated flag repeats the request.
    return output_of("Canary", model.transcribe(input.samples, {.language = input.language, .translate = translate}),
                     unless_automatic(input.language), translate);
}

Result<EngineOutput> run(const CohereModel& model, const EngineInput& input) {
    // Here "auto" is passed as no language at all, and the same value is reported. No translation
    // is requested, so the output stays marked as untranslated even when the settings ask for one.
    const auto language = unless_automatic(input.language);
    return output_of("Cohere", model.transcribe(input.samples, {.language = language}), language);
}

}  // namespace

/// Hidden from the header, so that only this file is compiled against every engine.
struct LoadedEngine::AnyEngine {
    Engine value;
};

Result<std::unique_ptr<LoadedEngine>> LoadedEngine::load(const ModelInfo& model, const fs::path& path,
                                                         const AppSettings& settings,
                                                         std::optional<std::uint64_t> device_index,
                                                         ModelManager& models) {
    ASSIGN_OR_RETURN(Engine engine, load_engine(model, path, settings, device_index, models));
    // The constructor is private and make_unique could not call it, hence the plain new.
    return std::unique_ptr<LoadedEngine>(
        new LoadedEngine(std::unique_ptr<AnyEngine>(new AnyEngine{std::move(engine)})));
}

LoadedEngine::LoadedEngine(std::unique_ptr<AnyEngine> engine) : engine_(std::move(engine)) {}

LoadedEngine::~LoadedEngine() {
    // Reset by hand, because the member itself would be destroyed only after this body, too late
    // for its memory to be released below.
    engine_.reset();
    // The heap would keep much of a model for itself, and getting the memory back is the point of unloading.
    platform::release_free_memory();
}

Result<EngineOutput> LoadedEngine::transcribe(const EngineInput& input) {
    // The engine is taken by non-const reference because the overload for NativeSession needs one.
    return std::visit([&](auto& engine) { return run(engine, input); }, engine_->value);
}

NativeSession* LoadedEngine::native_session() {
    // The pointer leads into this object, so it must not be used after the LoadedEngine is gone.
    return std::get_if<NativeSession>(&engine_->value);
}

}  // namespace quenlix
