/*
 * Adds models that are found on disk to a registry, from the models folder and from the shared
 * Hugging Face cache. In both places a file known to the catalog takes its description from there,
 * and other files are described by their own metadata. The registry must already hold the models
 * known beforehand, since their names and ids are what keeps a file from being listed twice. The
 * two places differ in strictness: the models folder accepts any file with a fitting ending, while
 * the cache demands recognised metadata.
 */
#include "managers/model/discovery.h"

#include <set>

#include "base/file.h"
#include "base/folder.h"
#include "base/text.h"
#include "managers/model/gguf.h"
#include "managers/model/model_log.h"
#include "vocalith_binding/model.h"

namespace quenlix {
namespace {

constexpr std::string_view kGgufEnding = ".gguf";
constexpr std::string_view kGgmlEnding = ".bin";

// Drops only the last ending: "my.model.gguf" gives "my.model". Both callers pass names that have
// one.
std::string stem_of(const FolderEntry& file) {
    return file.name.substr(0, file.name.rfind('.'));
}

/// "my-model_v2" gives "My Model V2".
std::string display_name_of(std::string_view stem) {
    // Since the split drops empty words, "a--b" gives "A B" with a single space.
    const std::string spaced = replace_all(replace_all(stem, "-", " "), "_", " ");
    std::vector<std::string> words;
    for (const std::string_view word : split_whitespace(spaced)) {
        // What popping the first character takes off the length is that character's size in bytes,
        // so it need not be a single byte.
        std::string_view rest = word;
        pop_front_character(rest);
        words.push_back(to_upper(word.substr(0, word.size() - rest.size())).append(rest));
    }
    return fmt::format("{}", fmt::join(words, " "));
}

/// All that the file itself tells of a model.
ModelInfo model_from_file(const FolderEntry& file, const GgufMetadata& metadata, std::string_view fallback_name) {
    // A size that cannot be read costs only a warning, and the model is listed with 0 MB.
    const auto size = size_of_file(file.path);
    if (!size) kModelLog.warn("Failed to get metadata for {}: {}", file.name, size.error());
    // A name made only of blanks counts as none.
    const std::string_view own_name = metadata.name ? trim(*metadata.name) : "";
    ModelInfo model{.name = std::string(own_name.empty() ? fallback_name : own_name),
                    .filename = file.name,
                    .size_mb = whole_mebibytes(size.value_or(0)),
                    .is_downloaded = true,
                    .supports_translation = metadata.translate.value_or(false),
                    .supports_streaming = metadata.streaming.value_or(false),
                    .supports_language_detection = metadata.lang_detect.value_or(false)};
    // Without a language list in the metadata, the model keeps its defaults.
    if (metadata.languages) model.set_languages(*metadata.languages);
    return model;
}

/// A file in ggml's format holds no metadata, but the native library tells from its header what the model can do, which
/// would otherwise be known only once it has loaded: too late for the dictation whose start loads it to stream.
void describe_from_header(const fs::path& path, ModelInfo& model) {
    // A header that cannot be read is no reason to drop the file: the model stays listed, with
    // what was known before.
    auto capabilities = vocalith_binding::NativeModel::check_file_capabilities(path);
    if (!capabilities) return;
    model.set_capabilities({.streaming = capabilities->supports_streaming,
                            .translate = capabilities->supports_translate,
                            .lang_detect = capabilities->supports_language_detect},
                           std::move(capabilities->languages));
}

ModelInfo downloaded_model_of(const CatalogFile& found) {
    ModelInfo model = model_info_from_catalog(found.entry, &found.file);
    model.is_downloaded = true;
    return model;
}

// Catalog files are matched by name alone, without being read. Anything else becomes a custom
// model whose id is the file name without its ending.
void discover_local_file(const FolderEntry& file, const Catalog& catalog, ModelRegistry& registry) {
    if (const auto found = catalog.find_file(file.name)) {
        const ModelInfo model = downloaded_model_of(*found);
        if (add_model(registry, model)) {
            kModelLog.info("Discovered catalog quant in models dir: {} ({})", model.id, file.name);
        }
        return;
    }

    const std::string stem = stem_of(file);
    // "voice.gguf" and "voice.bin" share the id "voice", so only the first one listed is kept.
    // Checking here also saves reading the metadata of a file that would be dropped.
    if (registry.contains(stem)) return;
    // Other files get empty metadata, so model_from_file falls back to the name made from the
    // file's, and the header fills in the abilities below.
    const GgufMetadata metadata = file.name.ends_with(kGgufEnding) ? read_gguf_metadata(file.path) : GgufMetadata();
    ModelInfo model = model_from_file(file, metadata, display_name_of(stem));
    if (file.name.ends_with(kGgmlEnding)) describe_from_header(file.path, model);
    model.id = stem;
    model.description = "Not officially supported";
    model.source = LocalSource();
    model.is_custom = true;
    kModelLog.info("Discovered custom vocalith-binding model: {} ({}, {} MB, streaming={})", model.id, file.name,
                   model.size_mb, model.supports_streaming);
    add_model(registry, std::move(model));
}

void discover_cached_file(const FolderEntry& file, const HuggingFaceSource& source, const Catalog& catalog,
                          ModelRegistry& registry) {
    // The id is made from repository and file name, so equal file names in two repositories do not
    // stand in each other's way.
    const std::string id = repository_model_id(source.repo_id, file.name);
    if (registry.contains(id)) return;

    if (const auto found = catalog.find_file(source.repo_id, file.name)) {
        kModelLog.info("Discovered catalog quant in HF cache: {} ({})", id, source.repo_id);
        add_model(registry, downloaded_model_of(*found));
        return;
    }

    // The cache is shared, so most of its GGUF files are language models.
    const GgufMetadata metadata = read_gguf_metadata(file.path);
    if (metadata.status != GgufStatus::Recognised) return;
    ModelInfo model = model_from_file(file, metadata, stem_of(file));
    model.id = id;
    model.description = "From Hugging Face cache: " + source.repo_id;
    model.source = source;
    kModelLog.info("Discovered HF cache model: {} ({})", id, source.repo_id);
    add_model(registry, std::move(model));
}

}  // namespace

// Expects the registry to hold the built-in models already. A missing models folder means no
// models, but one that cannot be listed is an error.
Result<void> discover_local_models(const ModelStore& store, ModelRegistry& registry) {
    if (!path_exists(store.models_dir)) return {};

    std::set<std::string> known_names;
    // Ids alone would not catch these: "ggml-small.bin" belongs to the model "small", yet its stem
    // is "ggml-small", so it would be listed again as a custom model. Folder models are left out,
    // as only files are looked at below.
    for (const auto& [id, model] : registry) {
        if (model.engine_type == EngineType::Vocalith && !model.is_directory) known_names.insert(model.filename);
    }

    ASSIGN_OR_RETURN(const auto files, list_folder(store.models_dir));
    for (const FolderEntry& file : files) {
        const bool is_model = file.name.ends_with(kGgufEnding) || file.name.ends_with(kGgmlEnding);
        // The checks on the name come first, so that the disk is asked only about files that pass
        // them.
        if (!is_model || file.name.starts_with('.') || known_names.contains(file.name) || !is_file(file.path)) continue;
        discover_local_file(file, store.catalog, registry);
    }
    return {};
}

// Cannot fail as a whole: a repository without a usable revision or snapshot is passed over, and a
// folder that cannot be listed counts as empty.
void discover_hf_cache_models(const ModelStore& store, ModelRegistry& registry) {
    for (const HfRepository& repository : store.hf_cache.repositories()) {
        // Only one revision of each repository is searched, so a file that exists only in another
        // one is not found.
        const auto revision = repository.preferred_revision();
        const auto snapshot = revision ? repository.snapshot_folder(*revision) : std::nullopt;
        if (!snapshot) continue;
        for (const FolderEntry& file : list_folder_or_nothing(*snapshot)) {
            if (!file.name.ends_with(kGgufEnding)) continue;
            // The source records the revision that was searched, which ties the model to the
            // snapshot holding its file.
            discover_cached_file(file, {repository.id(), *revision}, store.catalog, registry);
        }
    }
}

}  // namespace quenlix
