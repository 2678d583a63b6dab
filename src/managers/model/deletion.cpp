/*
 * Removes a model's files from disk, choosing the places by where the model comes from. A model
 * from a Hugging Face repository may lie in the shared cache, in the models folder or in both, and
 * the catalog decides how much of that may go. Other models are looked for only in the models
 * folder. The first failure ends the work, with earlier deletions kept; a model without files
 * counts as deleted.
 */
#include "managers/model/deletion.h"

#include "base/file.h"
#include "managers/model/download/resume_record.h"
#include "managers/model/model_log.h"

namespace quenlix {
namespace {

/// Refuses a folder with something in it, which cannot be the file that was meant.
Result<void> remove_file(const fs::path& path) {
    // With an error code, a path that does not exist is no error, so removing a file that is
    // already gone succeeds. For a link, the link itself is removed and not its target.
    std::error_code error;
    fs::remove(path, error);
    if (error) return fail_with(error.message());
    return {};
}

/// Deletes one file of a repository, and the blob behind it. A link that leads anywhere else is only unlinked.
Result<void> delete_snapshot_entry(const HfRepository& repository, const fs::path& entry) {
    std::error_code error;
    // The link has to be resolved while it still exists. If it dangles, canonical reports an error
    // and only the link is removed.
    const fs::path target = fs::canonical(entry, error);
    if (!error && is_inside(repository.blobs_folder(), target)) {
        kModelLog.info("Deleting HF cache blob at: {}", target);
        // The blob goes before the link. If this fails, the link stays, and another attempt can
        // still find the blob through it.
        RETURN_IF_ERROR(remove_file(target));
    }
    kModelLog.info("Deleting HF cache file at: {}", entry);
    return remove_file(entry);
}

Result<void> delete_repository_model(const ModelStore& store, const ModelInfo& model, const HuggingFaceSource& source) {
    const auto catalog_file = store.catalog.find_file(source.repo_id, model.filename);
    const auto cached = store.hf_cache.find(source, model.filename);
    if (cached) {
        // Asked for only when the file is cached, since a failure here ends the deletion.
        ASSIGN_OR_RETURN(const auto repository, store.hf_cache.repository(source.repo_id));
        // Another tool fetched this file. The rest of its repository is not ours, nor a namesake in the models folder.
        if (!catalog_file) return delete_snapshot_entry(repository, *cached);
        // The default file of a catalog entry takes the whole repository folder with it. Any other
        // file takes only its own link and blob, and leaves its neighbours.
        if (catalog_file->is_default()) {
            kModelLog.info("Deleting HF cache repo at: {}", repository.folder());
            RETURN_IF_ERROR(remove_path(repository.folder()));
        } else {
            RETURN_IF_ERROR(delete_snapshot_entry(repository, *cached));
        }
    }

    bool found = cached.has_value();
    const ModelFiles files = store.files_of(model);
    // Reached even after a cache deletion, because the same catalog file may also lie in the
    // models folder, complete or half downloaded.
    for (const fs::path& path : {files.complete, files.partial}) {
        if (!catalog_file || !path_exists(path)) continue;
        kModelLog.info("Deleting model file at: {}", path);
        RETURN_IF_ERROR(remove_file(path));
        found = true;
    }
    if (!found) {
        kModelLog.debug("ModelManager: no HF cache/model files found on disk for {}; clearing stale entry", model.id);
    }
    return {};
}

Result<void> delete_from_models_folder(const ModelStore& store, const ModelInfo& model) {
    const ModelFiles files = store.files_of(model);
    kModelLog.debug("ModelManager: Model path: {}", files.complete);
    kModelLog.debug("ModelManager: Partial path: {}", files.partial);

    // Kept from before the deletion, as the last branch needs to know whether there was anything.
    const bool is_present = store.locate(model).has_value();
    if (is_present) {
        const std::string_view kind = model.is_directory ? "directory" : "file";
        kModelLog.info("Deleting model {} at: {}", kind, files.complete);
        // remove_file would refuse a folder with content, so a folder model needs remove_path.
        RETURN_IF_ERROR(model.is_directory ? remove_path(files.complete) : remove_file(files.complete));
        kModelLog.info("Model {} deleted successfully", kind);
    }

    // Checked whether or not the complete model was there: an interrupted download leaves only
    // this.
    if (path_exists(files.partial)) {
        kModelLog.info("Deleting partial file at: {}", files.partial);
        RETURN_IF_ERROR(remove_file(files.partial));
        // Forgotten only once the partial file is gone, so that a failed removal keeps the two
        // together.
        ResumeRecord::forget(files.partial);
        kModelLog.info("Partial file deleted successfully");
    } else if (!is_present) {
        kModelLog.debug("ModelManager: no files found on disk for {}; clearing stale entry", model.id);
    }
    return {};
}

}  // namespace

// The kind of source alone decides; a model from a URL or found locally goes to the models folder.
Result<void> delete_model_files(const ModelStore& store, const ModelInfo& model) {
    const auto* repository = std::get_if<HuggingFaceSource>(&model.source);
    return repository != nullptr ? delete_repository_model(store, model, *repository)
                                 : delete_from_models_folder(store, model);
}

}  // namespace quenlix
