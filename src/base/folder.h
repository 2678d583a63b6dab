#pragma once

#include <string>
#include <vector>

#include "base/path.h"
#include "base/result.h"

namespace quenlix {

struct FolderEntry {
    std::string name;
    fs::path path;
};

/// What lies directly in a folder, sorted by name. Entries whose name is not valid Unicode are left out.
Result<std::vector<FolderEntry>> list_folder(const fs::path& folder);

/// For callers to whom a folder that cannot be listed is an empty one.
std::vector<FolderEntry> list_folder_or_nothing(const fs::path& folder);

}  // namespace quenlix
