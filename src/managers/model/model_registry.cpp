/*
 * Builds the entries of the model registry from the catalog and decides how they are listed.
 * Seeding turns each catalog entry into a model for its default file and passes it to `add_model`,
 * which notes whether this build can load the format and keeps whatever already holds the id. The
 * ordering and the on-disk test look ids and files up in the catalog again, so they need the same
 * catalog as the seeding.
 */
#include "managers/model/model_registry.h"

#include "base/text.h"
#include "managers/model/model_log.h"
#include "vocalith_binding/model.h"

namespace quenlix {
namespace {

/// The ONNX engines are part of every build; the native library tells a GGUF file from a ggml one by its header, and
/// the model's file name says which it will be.
bool loads_in_this_build(const ModelInfo& model) {
    using vocalith_binding::ModelFileFormat;
    if (model.engine_type != EngineType::Vocalith) return true;
    const bool is_gguf = to_ascii_lower(model.filename).ends_with(".gguf");
    return vocalith_binding::NativeModel::loads_format(is_gguf ? ModelFileFormat::Gguf : ModelFileFormat::Ggml);
}

}  // namespace

bool add_model(ModelRegistry& registry, ModelInfo model) {
    model.loads_in_this_build = loads_in_this_build(model);
    // The id is copied out first, because `model` is moved from in the same call that needs the
    // key.
    std::string id = model.id;
    return registry.try_emplace(std::move(id), std::move(model)).second;
}

ModelInfo model_info_from_catalog(const CatalogEntry& entry, const QuantFile* file) {
    // A missing file counts as the default. Only another file gets its quantisation in the name,
    // as in "Name (Q5)", and loses the recommendation.
    const bool is_default = file == nullptr || CatalogFile{entry, *file}.is_default();
    ModelInfo model{.id = entry.id(),
                    .name = is_default ? entry.name : fmt::format("{} ({})", entry.name, file->quant),
                    .description = entry.description,
                    .source = HuggingFaceSource{entry.repo_id, entry.revision.value_or(std::string(kMainRevision))},
                    .accuracy_score = entry.accuracy_score,
                    .speed_score = entry.speed_score,
                    .supports_translation = entry.capabilities.translate,
                    .is_recommended = entry.recommended && is_default,
                    .supports_streaming = entry.capabilities.streaming,
                    .supports_language_detection = entry.capabilities.lang_detect};
    model.set_languages(entry.languages);
    if (file != nullptr) {
        // `entry.id()` does not depend on the chosen file, so the id is derived again from the
        // repository and file name.
        model.id = repository_model_id(entry.repo_id, file->filename);
        model.filename = file->filename;
        model.size_mb = whole_mebibytes(file->size_bytes);
    }
    return model;
}

void seed_catalog_models(ModelRegistry& registry, const Catalog& catalog) {
    const std::size_t count_before = registry.size();
    for (const CatalogEntry& entry : catalog.entries()) {
        add_model(registry, model_info_from_catalog(entry, entry.default_file()));
    }
    // The difference in size leaves out entries whose id was already taken.
    kModelLog.info("Seeded {} catalog model(s) into the registry", registry.size() - count_before);
}

bool is_listed_only_while_on_disk(const ModelInfo& model, const Catalog& catalog) {
    const auto* repository = std::get_if<HuggingFaceSource>(&model.source);
    return model.is_custom ||
           (repository != nullptr && catalog.is_non_default_catalog_quant(repository->repo_id, model.filename));
}

std::strong_ordering compare_models_for_listing(const ModelInfo& left, const ModelInfo& right, const Catalog& catalog) {
    if (const auto order = catalog.rank_of(left.id) <=> catalog.rank_of(right.id); order != 0) return order;
    // The operands are swapped from here on to sort descending: with left true and right false,
    // false <=> true is less, so left comes first.
    if (const auto order = right.is_recommended <=> left.is_recommended; order != 0) return order;
    // `std::strong_order` is total even for floating-point values, where a plain <=> would give
    // only a partial order.
    if (const auto order = std::strong_order(right.accuracy_score, left.accuracy_score); order != 0) return order;
    if (const auto order = std::strong_order(right.speed_score, left.speed_score); order != 0) return order;
    return left.name <=> right.name;
}

}  // namespace quenlix
