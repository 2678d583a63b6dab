#include "managers/model/model_registry.h"

#include "managers/model/model_log.h"

namespace quenlix {

bool add_model(ModelRegistry& registry, ModelInfo model) {
    std::string id = model.id;
    return registry.try_emplace(std::move(id), std::move(model)).second;
}

ModelInfo model_info_from_catalog(const CatalogEntry& entry, const QuantFile* file) {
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
    kModelLog.info("Seeded {} catalog model(s) into the registry", registry.size() - count_before);
}

bool is_listed_only_while_on_disk(const ModelInfo& model, const Catalog& catalog) {
    const auto* repository = std::get_if<HuggingFaceSource>(&model.source);
    return model.is_custom ||
           (repository != nullptr && catalog.is_non_default_catalog_quant(repository->repo_id, model.filename));
}

std::strong_ordering compare_models_for_listing(const ModelInfo& left, const ModelInfo& right, const Catalog& catalog) {
    if (const auto order = catalog.rank_of(left.id) <=> catalog.rank_of(right.id); order != 0) return order;
    if (const auto order = right.is_recommended <=> left.is_recommended; order != 0) return order;
    if (const auto order = std::strong_order(right.accuracy_score, left.accuracy_score); order != 0) return order;
    if (const auto order = std::strong_order(right.speed_score, left.speed_score); order != 0) return order;
    return left.name <=> right.name;
}

}  // namespace quenlix
