#pragma once

#include <cstdint>
#include <optional>

#include "base/path.h"
#include "catalog/catalog.h"
#include "managers/model/hf_cache.h"
#include "managers/model/model_info.h"

namespace quenlix {

/// The three names that a model can have in the models folder.
struct ModelFiles {
    fs::path complete;
    /// A download under way, or interrupted.
    fs::path partial;
    /// The folder that an archive is being unpacked into.
    fs::path extracting;

    /// Where the archive waits, inside `extracting`, while the unpacked folder moves into place.
    fs::path set_aside_archive() const { return extracting / "archive"; }
};

/// The two places where models lie, and the catalog by which their files are recognised. Safe on any thread.
struct ModelStore {
    fs::path models_dir;
    HfCache hf_cache;
    const Catalog& catalog;

    ModelFiles files_of(const ModelInfo& model) const;

    /// The model's file or folder, if it is there now. The cache is preferred to the models folder.
    std::optional<fs::path> locate(const ModelInfo& model) const;

    /// The bytes that an interrupted download has kept, in the models folder or in the Hugging Face cache.
    std::uint64_t partial_size(const ModelInfo& model) const;
};

}  // namespace quenlix
