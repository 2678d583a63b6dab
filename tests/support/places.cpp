/*
 * Finds the source and build folders from paths compiled in, and gives tests temporary folders
 * under names of 12 random hex digits.
 */
#include "support/places.h"

#include "base/crypto.h"
#include "base/file.h"

namespace quenlix::testing {

fs::path source_dir() {
    return path_from_utf8(QUENLIX_SOURCE_DIR);
}

fs::path build_dir() {
    return path_from_utf8(QUENLIX_BUILD_DIR);
}

fs::path bin_dir() {
    return build_dir() / "bin";
}

TemporaryFolder::TemporaryFolder() : path_(fs::temp_directory_path() / ("quenlix-" + to_hex(random_bytes(6)))) {
    fs::create_directory(path_);
}

TemporaryFolder::~TemporaryFolder() {
    (void)remove_path(path_);
}

fs::path TemporaryFolder::write(std::string_view name, std::string_view bytes) const {
    const fs::path file = *this / name;
    // The name may hold subfolders, as in "a/b.txt".
    fs::create_directories(file.parent_path());
    if (const auto written = write_file(file, bytes); !written) throw std::runtime_error(written.error());
    return file;
}

}  // namespace quenlix::testing
