/*
 * Brings model files from older or shipped places into the models folder at start. Both migrations
 * prepare their result under a staging name and rename it as the last essential step, so the final
 * name stands only for finished content. They first test which paths exist, which makes a repeated
 * run do nothing once the result is there. The first error ends the sequence and is returned.
 */
#include "managers/model/migrations.h"

#include "base/file.h"
#include "managers/model/model_log.h"

namespace quenlix {
namespace {

constexpr std::string_view kStagingSuffix = ".migrating";

/// Replaces `to`, and leaves nothing there when it fails.
Result<void> copy_to_disk(const fs::path& from, const fs::path& to) {
    // A copy without options fails on an existing target, such as one left by an interrupted run.
    RETURN_IF_ERROR(remove_path(to));
    std::error_code error;
    if (!fs::copy_file(from, to, error)) {
        (void)remove_path(to);
        return fail_with(error.message());
    }
    // The installed original may be read-only, and the copy is the user's.
    fs::permissions(to, fs::perms::owner_write, fs::perm_options::add, error);
    // Opening for update needs the write permission added above. The sync comes before the
    // caller's rename, so that the final name is not given to data still waiting to be written.
    ASSIGN_OR_RETURN(auto copy, File::open(to, OpenMode::Update));
    return copy.sync();
}

Result<void> migrate_bundled_model(const fs::path& shipped, const fs::path& models_dir) {
    const fs::path name = shipped.filename();
    const fs::path destination = models_dir / name;
    // Neither case is an error. A file already at the destination is kept, even if it differs from
    // the shipped one.
    if (!path_exists(shipped) || path_exists(destination)) return {};

    kModelLog.info("Migrating bundled model {} to user directory", name);
    const fs::path staged = with_suffix(destination, kStagingSuffix);
    RETURN_IF_ERROR(copy_to_disk(shipped, staged));
    RETURN_IF_ERROR(rename_path(staged, destination));
    kModelLog.info("Successfully migrated {}", name);
    return {};
}

Result<void> migrate_gigaam(const fs::path& vocabulary, const fs::path& models_dir) {
    const fs::path old_file = models_dir / "giga-am-v3.int8.onnx";
    const fs::path new_folder = models_dir / "giga-am-v3-int8";
    const fs::path staged = with_suffix(new_folder, kStagingSuffix);
    const fs::path staged_model = staged / "model.int8.onnx";
    // A staged model without the old file means that an earlier run stopped between the last two
    // renames; that run is then finished here. With neither of them there is nothing to migrate.
    if (path_exists(new_folder) || !(path_exists(old_file) || path_exists(staged_model))) return {};

    kModelLog.info("Migrating GigaAM from single-file to directory format");
    kModelLog.info("Resolved vocab path: {} (exists: {})", vocabulary, path_exists(vocabulary));
    kModelLog.info("Old file: {} (exists: {})", old_file, path_exists(old_file));
    kModelLog.info("New dir: {} (exists: false)", new_folder);
    // This counts as success, so a missing vocabulary does not fail the start, and the migration
    // is tried again next time.
    if (!path_exists(vocabulary)) {
        kModelLog.warn("GigaAM vocabulary is missing; leaving {} as it is", old_file);
        return {};
    }

    RETURN_IF_ERROR(create_folders(staged));
    // The vocabulary goes in before the model is moved, so a failed copy leaves the old file where
    // it was.
    RETURN_IF_ERROR(copy_to_disk(vocabulary, staged / "vocab.txt"));
    // When a stopped run is resumed the model is already staged, and there is nothing left to
    // move.
    if (path_exists(old_file)) RETURN_IF_ERROR(rename_path(old_file, staged_model));
    RETURN_IF_ERROR(rename_path(staged, new_folder));
    (void)remove_path(with_suffix(old_file, ".partial"));
    kModelLog.info("GigaAM migration complete");
    return {};
}

}  // namespace

Result<void> migrate_models(const fs::path& resource_dir, const fs::path& models_dir) {
    const fs::path shipped = resource_dir / "resources" / "models";
    RETURN_IF_ERROR(migrate_bundled_model(shipped / "ggml-small.bin", models_dir));
    return migrate_gigaam(shipped / "gigaam_vocab.txt", models_dir);
}

}  // namespace quenlix
