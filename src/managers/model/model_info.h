#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "base/describe.h"
#include "base/json_fwd.h"
#include "catalog/catalog.h"

namespace quenlix {

/// Vocalith runs every GGML and GGUF file; the others are the families of ONNX models.
enum class EngineType { Vocalith, Parakeet, Moonshine, MoonshineStreaming, SenseVoice, GigaAM, Canary, Cohere };

/// One file or archive at a web address. Without a digest its download is not verified.
struct UrlSource {
    std::string url;
    std::optional<std::string> sha256;
};

/// A file of a repository, kept in the cache that is shared with other tools.
struct HuggingFaceSource {
    std::string repo_id;
    std::string revision;
};

/// A file that the user placed in the models folder.
struct LocalSource {};

using ModelSource = std::variant<UrlSource, HuggingFaceSource, LocalSource>;

/// One speech model, as the whole program and the pages see it.
struct ModelInfo {
    std::string id;
    std::string name;
    std::string description;
    /// The file or folder, in the models folder or in the repository.
    std::string filename;
    ModelSource source;
    std::uint64_t size_mb = 0;
    bool is_downloaded = false;
    bool is_downloading = false;
    /// The bytes that an interrupted download has left.
    std::uint64_t partial_size = 0;
    bool is_directory = false;
    EngineType engine_type = EngineType::Vocalith;
    /// From 0 to 1; 0 for a model without a score.
    float accuracy_score = 0;
    float speed_score = 0;
    bool supports_translation = false;
    bool is_recommended = false;
    std::vector<std::string> supported_languages;
    bool supports_language_selection = false;
    bool is_custom = false;
    bool supports_streaming = false;
    bool supports_language_detection = false;
    /// False where this build's speech library cannot load files of the model's format at all. Such a model keeps
    /// its place in the list and can still be downloaded.
    bool loads_in_this_build = true;

    /// Stores the codes normalised, and offers a choice when there are several.
    void set_languages(std::vector<std::string> codes);
    /// Keeps the languages when none are given.
    void set_capabilities(const CatalogCaps& capabilities, std::vector<std::string> languages);
};

constexpr std::uint64_t whole_mebibytes(std::uint64_t bytes) {
    return bytes >> 20;
}

constexpr auto describe(Type<EngineType>) {
    using enum EngineType;
    constexpr std::string_view kVocalithDoc =
        "Any GGML/GGUF model loaded through vocalith-binding (Whisper, Parakeet,\n"
        "Voxtral, Qwen3-ASR, Nemotron, …). The architecture is auto-detected from\n"
        "the file, so this one variant covers the whole vocalith-binding family.";
    return enumeration<EngineType>("EngineType", {{Vocalith, "Vocalith", kVocalithDoc},
                                                  {Parakeet, "Parakeet"},
                                                  {Moonshine, "Moonshine"},
                                                  {MoonshineStreaming, "MoonshineStreaming"},
                                                  {SenseVoice, "SenseVoice"},
                                                  {GigaAM, "GigaAM"},
                                                  {Canary, "Canary"},
                                                  {Cohere, "Cohere"}});
}

constexpr auto describe(Type<ModelSource>) {
    return documented(
        CustomDescription{"ModelSource",
                          "\n"
                          "  /** A direct HTTP download from a URL (the catalog's download host). */\n"
                          "  | {\n"
                          "      Url: {\n"
                          "        url: string;\n"
                          "        /** The expected SHA-256, to verify the file; null skips the check. */\n"
                          "        sha256: string | null;\n"
                          "      };\n"
                          "    }\n"
                          "  /**\n"
                          "   * A file inside a Hugging Face Hub repository, fetched into the shared\n"
                          "   * Hugging Face cache so that other tools reuse it. The file within the\n"
                          "   * repository is the model's `filename`.\n"
                          "   */\n"
                          "  | { HuggingFace: { repo_id: string; revision: string } }\n"
                          "  /**\n"
                          "   * Already present on disk — a user-provided custom model, or one discovered\n"
                          "   * in a shared cache. Nothing to download.\n"
                          "   */\n"
                          "  | \"Local\""},
        "Where a model comes from and how Quenlix obtains it — the routing discriminant\n"
        "for downloading and on-disk resolution.");
}

Json encode_custom(const ModelSource& source);

constexpr auto describe(Type<ModelInfo>) {
    // clang-format off
    return record("ModelInfo",
                  field("id", &ModelInfo::id),
                  field("name", &ModelInfo::name),
                  field("description", &ModelInfo::description),
                  field("filename", &ModelInfo::filename),
                  field("source", &ModelInfo::source),
                  field("size_mb", &ModelInfo::size_mb),
                  field("is_downloaded", &ModelInfo::is_downloaded),
                  field("is_downloading", &ModelInfo::is_downloading),
                  field("partial_size", &ModelInfo::partial_size),
                  field("is_directory", &ModelInfo::is_directory),
                  field("engine_type", &ModelInfo::engine_type),
                  field("accuracy_score", &ModelInfo::accuracy_score),
                  field("speed_score", &ModelInfo::speed_score),
                  field("supports_translation", &ModelInfo::supports_translation),
                  field("is_recommended", &ModelInfo::is_recommended),
                  field("supported_languages", &ModelInfo::supported_languages),
                  field("supports_language_selection", &ModelInfo::supports_language_selection),
                  field("is_custom", &ModelInfo::is_custom),
                  field("supports_streaming", &ModelInfo::supports_streaming),
                  field("supports_language_detection", &ModelInfo::supports_language_detection),
                  field("loads_in_this_build", &ModelInfo::loads_in_this_build));
    // clang-format on
}

}  // namespace quenlix
