#pragma once

#include <compare>
#include <map>
#include <string>

#include "catalog/catalog.h"
#include "managers/model/model_info.h"

namespace quenlix {

/// Models by their id.
using ModelRegistry = std::map<std::string, ModelInfo>;

/// Lists the model under its id, noting whether this build loads its format. Returns false, changing nothing, when the
/// id is taken.
bool add_model(ModelRegistry& registry, ModelInfo model);

/// The model for one file of the entry, not downloaded. `file` is null for an entry without files.
ModelInfo model_info_from_catalog(const CatalogEntry& entry, const QuantFile* file);

/// Adds the default file of every catalog model.
void seed_catalog_models(ModelRegistry& registry, const Catalog& catalog);

/// Whether the model is listed only for as long as its file exists: a custom model or an extra quantisation.
bool is_listed_only_while_on_disk(const ModelInfo& model, const Catalog& catalog);

/// The display order: by rank, then the recommended, the more accurate and the faster first, then by name.
std::strong_ordering compare_models_for_listing(const ModelInfo& left, const ModelInfo& right, const Catalog& catalog);

}  // namespace quenlix
