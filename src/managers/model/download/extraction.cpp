/*
 * Unpacks a downloaded archive into a staging folder, picks the model's folder out of it and
 * renames that into its final place. The final place is touched only once unpacking has succeeded.
 * Start and end are announced as events, and a failure is both announced and returned.
 */
#include "managers/model/download/extraction.h"

#include "base/folder.h"
#include "base/scope_exit.h"
#include "managers/model/model_log.h"
#include "shell/archive/tar_gz.h"

namespace quenlix {
namespace {

/// Most archives wrap the model in one folder, sometimes with stray files beside it.
Result<fs::path> model_folder_in(const fs::path& unpacked) {
    ASSIGN_OR_RETURN(auto entries, list_folder(unpacked));
    // Only the list loses the stray files, not the disk. A single folder left, say model/ beside a
    // README, is the model; with none or several, the unpacked root is.
    std::erase_if(entries, [](const FolderEntry& entry) { return !is_folder(entry.path); });
    return entries.size() == 1 ? entries.front().path : unpacked;
}

Result<void> move_into_place(const fs::path& model_folder, const ModelFiles& files) {
    RETURN_IF_ERROR(remove_path(files.complete));

    // The archive goes first: beside the folder it would mark the model as incomplete, were the program killed now.
    const fs::path set_aside = files.set_aside_archive();
    RETURN_IF_ERROR(rename_path(files.partial, set_aside));
    auto moved = rename_path(model_folder, files.complete);
    // Puts the archive back, so that the next try can unpack it without a new download.
    if (!moved) (void)rename_path(set_aside, files.partial);
    return moved;
}

Result<void> extract(const ModelFiles& files) {
    const auto clear_staging = [&] { (void)remove_path(files.extracting); };
    // Clears what a killed run may have left; the guard below clears again on every way out.
    clear_staging();
    const ScopeExit clean_up(clear_staging);

    const fs::path unpacked = files.extracting / "unpacked";
    RETURN_IF_ERROR(create_folders(unpacked));
    ASSIGN_OR_RETURN(auto archive, File::open(files.partial, OpenMode::Read));
    // An archive that does not unpack is deleted, so that the next try does not start from the
    // same bytes.
    if (auto done = unpack_tar_gz(std::move(archive), unpacked); !done) {
        (void)remove_path(files.partial);
        return fail("Failed to extract archive: {}", done.error());
    }
    ASSIGN_OR_RETURN(const auto model_folder, model_folder_in(unpacked));
    return move_into_place(model_folder, files);
}

}  // namespace

Result<void> extract_model_archive(const Download& download, const ModelFiles& files) {
    download.announce("model-extraction-started");
    kModelLog.info("Extracting archive for directory-based model: {}", download.model_id);
    auto extracted = extract(files);
    if (extracted) {
        kModelLog.info("Successfully extracted archive for model: {}", download.model_id);
        download.announce("model-extraction-completed");
    } else {
        download.announce_failure("model-extraction-failed", extracted.error());
    }
    return extracted;
}

}  // namespace quenlix
