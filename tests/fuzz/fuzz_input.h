#pragma once

#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <fstream>
#include <string>
#include <string_view>

#include "base/path.h"

// The readers of files take a path, so a fuzzer's input becomes a file of this process's own.

namespace quenlix::fuzz {

inline std::string_view text_of(const std::uint8_t* data, std::size_t size) {
    return {reinterpret_cast<const char*>(data), size};
}

/// The same folder for every input of this process.
inline const fs::path& own_folder() {
    static const fs::path folder = [] {
        fs::path made = fs::temp_directory_path() / ("quenlix-fuzz-" + std::to_string(getpid()));
        fs::remove_all(made);
        fs::create_directories(made);
        return made;
    }();
    return folder;
}

/// An empty folder of that name in the process's folder.
inline fs::path fresh_folder(std::string_view name) {
    const fs::path folder = own_folder() / name;
    fs::remove_all(folder);
    fs::create_directories(folder);
    return folder;
}

/// Replaces the file of that name, in the process's folder unless told otherwise.
inline fs::path write_input(const std::uint8_t* data, std::size_t size, std::string_view name = "input",
                            const fs::path& folder = own_folder()) {
    const fs::path path = folder / name;
    std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(data), std::streamsize(size));
    return path;
}

}  // namespace quenlix::fuzz
