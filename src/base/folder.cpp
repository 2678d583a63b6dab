/*
 * Lists what lies directly in a folder as pairs of UTF-8 name and path, skipping names that do not
 * convert, and sorts by name because the system promises no order.
 */
#include "base/folder.h"

#include <algorithm>
#include <optional>

#include "base/text.h"

namespace quenlix {
namespace {

std::optional<std::string> unicode_name(const fs::path& path) {
    try {
        std::string name = to_utf8(path.filename());
        if (is_valid_utf8(name)) return name;
    } catch (const fs::filesystem_error&) {
        // A Windows name can hold half a surrogate pair, which does not convert.
    }
    return std::nullopt;
}

}  // namespace

Result<std::vector<FolderEntry>> list_folder(const fs::path& folder) {
    std::vector<FolderEntry> entries;
    std::error_code error;
    // The constructor and `increment` both report through `error`, so a failure midway ends the
    // loop, and the entries gathered so far give way to the error.
    for (fs::directory_iterator entry(folder, error); !error && entry != fs::end(entry); entry.increment(error)) {
        if (auto name = unicode_name(entry->path())) entries.push_back({std::move(*name), entry->path()});
    }
    if (error) return fail_with(error.message());
    std::ranges::sort(entries, {}, &FolderEntry::name);
    return entries;
}

std::vector<FolderEntry> list_folder_or_nothing(const fs::path& folder) {
    return list_folder(folder).value_or(std::vector<FolderEntry>());
}

}  // namespace quenlix
