#include "managers/model/model_store.h"

#include "base/file.h"

namespace quenlix {

ModelFiles ModelStore::files_of(const ModelInfo& model) const {
    const fs::path complete = models_dir / path_from_utf8(model.filename);
    return {complete, with_suffix(complete, ".partial"), with_suffix(complete, ".extracting")};
}

std::optional<fs::path> ModelStore::locate(const ModelInfo& model) const {
    // An empty name would find the folder itself.
    if (model.filename.empty()) return std::nullopt;
    if (const auto* repository = std::get_if<HuggingFaceSource>(&model.source)) {
        if (auto cached = hf_cache.find(*repository, model.filename)) return cached;
    }
    const fs::path path = files_of(model).complete;
    if (model.is_directory ? is_folder(path) : path_exists(path)) return path;
    return std::nullopt;
}

}  // namespace quenlix
