/*
 * Turns a constant table of models into a registry whose download addresses depend on the given
 * distribution. Each row goes through model_of, which unpacks its trait bits and language list and
 * asks source_of for the address and digest. Nothing is downloaded and the disk is not looked at,
 * so the entries say nothing of what is present. A model is added by adding a row, and the archive
 * column alone decides whether it is a single file or a folder.
 */
#include "managers/model/builtin_models.h"

#include "base/text.h"

namespace quenlix {
namespace {

// Each value is a bit of its own, so that a row can join several with |. A further trait needs the
// next power of two, 16.
enum Trait : unsigned { kTranslates = 1, kOffersLanguages = 2, kDetectsLanguage = 4, kRecommended = 8 };

// Holds only literals, views and numbers, so that the whole table can be constexpr. The rows are
// filled by position: moving a member here means moving its value in every row.
struct BuiltinModel {
    const char* id;
    const char* name;
    const char* description;
    // For a single file, this is also its name on the server. For a folder, it is the name of the
    // folder, and the server is asked for the archive instead.
    const char* filename;
    /// For a model that is a folder, the archive that it is published as.
    std::string_view archive;
    EngineType engine_type;
    std::uint64_t size_mb;
    // In the table, both scores are fractions between 0 and 1, and higher is better: the model
    // described as slow has a speed of 0.3.
    float accuracy_score;
    float speed_score;
    // Not of type Trait, since joining enumerators with | gives a plain unsigned number.
    unsigned traits;
    // Language codes parted by spaces, which model_of splits.
    std::string_view languages;

    // A row with kTranslates | kOffersLanguages holds 1 + 2 = 3. Asked for kDetectsLanguage, 3 & 4
    // is 0, so the answer is false.
    bool has(Trait trait) const { return (traits & trait) != 0; }
};

// The compiler joins these literals without a gap, so each break needs a space on one side.
// Without the one before "ml", the codes "mi" and "ml" would merge into "miml".
constexpr std::string_view kWhisperLanguages =
    "en zh de es ru ko fr ja pt tr pl ca nl ar sv it id hi fi vi he uk el ms cs ro da hu ta no th ur hr bg lt la mi"
    " ml cy sk te fa lv bn sr az sl kn et mk br eu is hy ne mn bs kk sq sw gl mr pa si km sn yo so af oc ka be tg "
    "sd gu am yi lo uz fo ht ps tk nn mt sa lb my bo tl mg as tt haw ln ha ba jw su yue";
// 25 codes, the number that the descriptions of both models using this list promise. A change here
// has to suit both.
constexpr std::string_view kEuropeanLanguages =
    "bg hr cs da nl en et fi fr de el hu it lv lt mt pl pt ro sk sl es sv ru uk";

// clang-format off
constexpr BuiltinModel kBuiltinModels[] = {
    {"small", "Whisper Small", "Fast and fairly accurate.",
     "ggml-small.bin", "", EngineType::Vocalith,
     465, 0.6F, 0.85F, kTranslates | kOffersLanguages | kDetectsLanguage, kWhisperLanguages},
    {"medium", "Whisper Medium", "Good accuracy, medium speed",
     "whisper-medium-q4_1.bin", "", EngineType::Vocalith,
     469, 0.75F, 0.6F, kTranslates | kOffersLanguages | kDetectsLanguage, kWhisperLanguages},
    {"turbo", "Whisper Turbo", "Balanced accuracy and speed.",
     "ggml-large-v3-turbo.bin", "", EngineType::Vocalith,
     1549, 0.8F, 0.4F, kOffersLanguages | kDetectsLanguage, kWhisperLanguages},
    {"large", "Whisper Large", "Good accuracy, but slow.",
     "ggml-large-v3-q5_0.bin", "", EngineType::Vocalith,
     1031, 0.85F, 0.3F, kTranslates | kOffersLanguages | kDetectsLanguage, kWhisperLanguages},
    {"breeze-asr", "Breeze ASR", "Optimized for Taiwanese Mandarin. Code-switching support.",
     "breeze-asr-q5_k.bin", "", EngineType::Vocalith,
     1030, 0.85F, 0.35F, kOffersLanguages | kDetectsLanguage, kWhisperLanguages},
    {"parakeet-tdt-0.6b-v2", "Parakeet V2", "English only. The best model for English speakers.",
     "parakeet-tdt-0.6b-v2-int8", "parakeet-v2-int8.tar.gz", EngineType::Parakeet,
     451, 0.85F, 0.85F, kDetectsLanguage, "en"},
    {"parakeet-tdt-0.6b-v3", "Parakeet V3", "Fast and accurate. Supports 25 European languages.",
     "parakeet-tdt-0.6b-v3-int8", "parakeet-v3-int8.tar.gz", EngineType::Parakeet,
     456, 0.8F, 0.85F, kDetectsLanguage | kRecommended, kEuropeanLanguages},
    {"moonshine-base", "Moonshine Base", "Very fast, English only. Handles accents well.",
     "moonshine-base", "moonshine-base.tar.gz", EngineType::Moonshine,
     55, 0.7F, 0.9F, kDetectsLanguage, "en"},
    {"moonshine-tiny-streaming-en", "Moonshine V2 Tiny", "Ultra-fast, English only",
     "moonshine-tiny-streaming-en", "moonshine-tiny-streaming-en.tar.gz", EngineType::MoonshineStreaming,
     31, 0.55F, 0.95F, kDetectsLanguage, "en"},
    {"moonshine-small-streaming-en", "Moonshine V2 Small", "Fast, English only. Good balance of speed and accuracy.",
     "moonshine-small-streaming-en", "moonshine-small-streaming-en.tar.gz", EngineType::MoonshineStreaming,
     99, 0.65F, 0.9F, kDetectsLanguage, "en"},
    {"moonshine-medium-streaming-en", "Moonshine V2 Medium", "English only. High quality.",
     "moonshine-medium-streaming-en", "moonshine-medium-streaming-en.tar.gz", EngineType::MoonshineStreaming,
     192, 0.75F, 0.8F, kDetectsLanguage, "en"},
    {"sense-voice-int8", "SenseVoice", "Very fast. Chinese, English, Japanese, Korean, Cantonese.",
     "sense-voice-int8", "sense-voice-int8.tar.gz", EngineType::SenseVoice,
     152, 0.65F, 0.95F, kOffersLanguages | kDetectsLanguage, "zh en yue ja ko"},
    {"gigaam-v3-e2e-ctc", "GigaAM v3", "Russian speech recognition. Fast and accurate.",
     "giga-am-v3-int8", "giga-am-v3-int8.tar.gz", EngineType::GigaAM,
     151, 0.85F, 0.75F, kDetectsLanguage, "ru"},
    {"canary-180m-flash", "Canary 180M Flash", "Very fast. English, German, Spanish, French. Supports translation.",
     "canary-180m-flash", "canary-180m-flash.tar.gz", EngineType::Canary,
     146, 0.75F, 0.85F, kTranslates | kOffersLanguages, "en de es fr"},
    {"canary-1b-v2", "Canary 1B v2", "Accurate multilingual. 25 European languages. Supports translation.",
     "canary-1b-v2", "canary-1b-v2.tar.gz", EngineType::Canary,
     691, 0.85F, 0.7F, kTranslates | kOffersLanguages, kEuropeanLanguages},
    {"cohere-int8", "Cohere", "A large, slower, but very accurate multilingual model.",
     "cohere-int8", "cohere-int8.tar.gz", EngineType::Cohere,
     1708, 0.9F, 0.6F, kOffersLanguages | kDetectsLanguage, "en fr de it es pt el nl pl zh ja ko vi ar"},
};
// clang-format on

UrlSource source_of(const BuiltinModel& row, const Distribution& distribution) {
    // The same name ends the address and looks up the digest, so the keys of model_digests must be
    // names of published files. For "small" that is "ggml-small.bin"; for "parakeet-tdt-0.6b-v3"
    // it is "parakeet-v3-int8.tar.gz", not the folder name.
    const std::string name(row.archive.empty() ? row.filename : row.archive);
    UrlSource source{.url = fmt::format("{}/{}", distribution.model_server, name)};
    // A name without a digest is no error: sha256 then keeps its initial value.
    if (distribution.model_digests.contains(name)) source.sha256 = distribution.model_digests.at(name);
    return source;
}

// Members not named here, such as is_downloaded, is_custom and supports_streaming, keep the
// defaults of ModelInfo. The names must stay in the order in which ModelInfo declares them, as C++
// requires of designated initializers.
ModelInfo model_of(const BuiltinModel& row, const Distribution& distribution) {
    const auto languages = split_whitespace(row.languages);
    // is_directory is derived from the archive rather than stored, so the two cannot disagree.
    return {.id = row.id,
            .name = row.name,
            .description = row.description,
            .filename = row.filename,
            .source = source_of(row, distribution),
            .size_mb = row.size_mb,
            .is_directory = !row.archive.empty(),
            .engine_type = row.engine_type,
            .accuracy_score = row.accuracy_score,
            .speed_score = row.speed_score,
            .supports_translation = row.has(kTranslates),
            .is_recommended = row.has(kRecommended),
            .supported_languages = {languages.begin(), languages.end()},
            .supports_language_selection = row.has(kOffersLanguages),
            .supports_language_detection = row.has(kDetectsLanguage)};
}

}  // namespace

// Builds a new registry on each call, so a caller may change its own freely. The ids in the table
// must differ, since the registry is looked up by id.
ModelRegistry builtin_models(const Distribution& distribution) {
    ModelRegistry registry;
    for (const BuiltinModel& row : kBuiltinModels) add_model(registry, model_of(row, distribution));
    return registry;
}

}  // namespace quenlix
