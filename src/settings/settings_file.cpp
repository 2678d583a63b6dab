/*
 * Keeps the settings document in memory and writes it back whole, setting aside a copy of whatever
 * a save would otherwise destroy. The constructor reads the file and moves an unreadable one out
 * of the way; keep_original, called before save, retains the document for a backup that the next
 * save writes first.
 */
#include "settings/settings_file.h"

#include "base/file.h"
#include "settings/logging.h"

namespace quenlix {
namespace {

constexpr std::string_view kSettingsKey = "settings";

/// Far beyond what any user writes, and still quick to read.
constexpr std::uint64_t kLargestFile = 16 << 20;

Result<Json> read_document(const fs::path& path) {
    ASSIGN_OR_RETURN(const auto text, read_file(path, kLargestFile));
    ASSIGN_OR_RETURN(auto document, parse_json(text));
    // save stores its settings as a member, so the top level has to be an object; a file holding
    // just `[]` counts as unreadable.
    if (!document.is_object()) return fail("not a JSON object");
    return Result<Json>(tl::in_place, std::move(document));
}

fs::path unused_backup_path(const fs::path& path) {
    fs::path backup = with_suffix(path, ".broken");
    // Tries ".broken", then ".broken-2", ".broken-3" and so on, so earlier backups are not
    // overwritten.
    for (int number = 2; path_exists(backup); ++number) backup = with_suffix(path, fmt::format(".broken-{}", number));
    return backup;
}

}  // namespace

SettingsFile::SettingsFile(const fs::path& folder) : path_(folder / "settings_store.json") {
    if (!path_exists(path_)) return;
    auto document = read_document(path_);
    if (document) {
        document_ = std::move(*document);
        return;
    }
    kSettingsLog.warn("Cannot read {} ({}); starting from the default settings", path_, document.error());
    // Set before the attempt, which clears it on success. If the move fails, the flag stays and
    // save tries again.
    holds_unreadable_file_ = true;
    if (const auto moved = set_unreadable_file_aside(); !moved) kSettingsLog.warn("{}", moved.error());
}

const Json* SettingsFile::stored_settings() const {
    return find_member(document_, kSettingsKey);
}

void SettingsFile::keep_original(Json settings) {
    // Copies the whole document, so that the backup also has the members beside the settings.
    original_ = document_;
    (*original_)[kSettingsKey] = std::move(settings);
}

Result<void> SettingsFile::save(Json settings) {
    // Both backups come before the write, and a failure in either ends the save with the settings
    // file not yet overwritten.
    if (holds_unreadable_file_ && path_exists(path_)) RETURN_IF_ERROR(set_unreadable_file_aside());
    holds_unreadable_file_ = false;
    if (original_) RETURN_IF_ERROR(write_original_aside());
    document_[kSettingsKey] = std::move(settings);
    RETURN_IF_ERROR(create_folders(path_.parent_path()));
    return write_file_atomically(path_, to_pretty_json_text(document_));
}

Result<void> SettingsFile::set_unreadable_file_aside() {
    // The file that a link leads to, so that the link stays and the rename need not cross file systems.
    const fs::path file = link_target(path_);
    const fs::path backup = unused_backup_path(file);
    RETURN_IF_ERROR(rename_path(file, backup).context("The unreadable settings file cannot be moved aside"));
    kSettingsLog.warn("The unreadable settings file is kept as {}", backup);
    holds_unreadable_file_ = false;
    return {};
}

Result<void> SettingsFile::write_original_aside() {
    const fs::path backup = unused_backup_path(link_target(path_));
    RETURN_IF_ERROR(write_file_atomically(backup, to_pretty_json_text(*original_))
                        .context("The settings file as it was cannot be kept"));
    kSettingsLog.warn("Some stored settings could not be read; the file as it was is kept as {}", backup);
    // Dropped only once the backup is written: a failed attempt is repeated by the next save, a
    // successful one is not.
    original_.reset();
    return {};
}

}  // namespace quenlix
