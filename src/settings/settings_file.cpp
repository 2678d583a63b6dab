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
    if (!document.is_object()) return fail("not a JSON object");
    return Result<Json>(tl::in_place, std::move(document));
}

fs::path unused_backup_path(const fs::path& path) {
    fs::path backup = with_suffix(path, ".broken");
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
    holds_unreadable_file_ = true;
    if (const auto moved = set_unreadable_file_aside(); !moved) kSettingsLog.warn("{}", moved.error());
}

const Json* SettingsFile::stored_settings() const {
    return find_member(document_, kSettingsKey);
}

Result<void> SettingsFile::save(Json settings) {
    if (holds_unreadable_file_ && path_exists(path_)) RETURN_IF_ERROR(set_unreadable_file_aside());
    holds_unreadable_file_ = false;
    document_[kSettingsKey] = std::move(settings);
    RETURN_IF_ERROR(create_folders(path_.parent_path()));
    return write_file_atomically(path_, to_pretty_json_text(document_));
}

Result<void> SettingsFile::set_unreadable_file_aside() {
    const fs::path backup = unused_backup_path(path_);
    RETURN_IF_ERROR(rename_path(path_, backup).context("The unreadable settings file cannot be moved aside"));
    kSettingsLog.warn("The unreadable settings file is kept as {}", backup);
    holds_unreadable_file_ = false;
    return {};
}

}  // namespace quenlix
