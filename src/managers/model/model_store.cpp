/*
 * Maps a model to its paths and looks at the disk afresh on each call, keeping no record of what
 * it found. Both lookups consult the Hugging Face cache only for models with such a source, and
 * the models folder for every model that has a file name.
 */
#include "managers/model/model_store.h"

#include <algorithm>

#include "base/file.h"
#include "base/folder.h"
#include "managers/model/download/resume_record.h"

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
    // A plain file under a directory model's name does not count as the model.
    if (model.is_directory ? is_folder(path) : path_exists(path)) return path;
    return std::nullopt;
}

std::uint64_t ModelStore::partial_size(const ModelInfo& model) const {
    std::uint64_t size = size_of_file(files_of(model).partial).value_or(0);
    const auto* source = std::get_if<HuggingFaceSource>(&model.source);
    // A model from elsewhere gets a failed result too, so one test covers both cases.
    const auto repository = source ? hf_cache.repository(source->repo_id) : fail("not in the cache");
    if (!repository) return size;
    // Blobs are named by their content, so only the record beside a partial blob tells whose it is.
    for (const FolderEntry& entry : list_folder_or_nothing(repository->blobs_folder())) {
        if (entry.name.ends_with(kPartialBlobSuffix) && ResumeRecord::read(entry.path).filename == model.filename) {
            // The largest one counts, not the sum: partials of 300 and 500 bytes give 500.
            size = std::max(size, size_of_file(entry.path).value_or(0));
        }
    }
    return size;
}

}  // namespace quenlix
