#pragma once

#include "base/path.h"

namespace quenlix::testing {

fs::path source_dir();
fs::path build_dir();

/// Where the built program lies, with its libraries and resources.
fs::path bin_dir();

/// A new empty folder that is removed with this object.
class TemporaryFolder {
public:
    TemporaryFolder();
    TemporaryFolder(const TemporaryFolder&) = delete;
    TemporaryFolder& operator=(const TemporaryFolder&) = delete;
    ~TemporaryFolder();

    const fs::path& path() const { return path_; }
    fs::path operator/(std::string_view name) const { return path_ / path_from_utf8(name); }

    /// Writes a file below the folder, creating the folders on the way.
    fs::path write(std::string_view name, std::string_view bytes) const;

private:
    fs::path path_;
};

}  // namespace quenlix::testing
