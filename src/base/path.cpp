/*
 * Converts paths to and from UTF-8 and answers questions about names and containment.
 */
#include "base/path.h"

#include <algorithm>

namespace quenlix {

fs::path path_from_utf8(std::string_view text) {
    // A path built from char8_t text is read as UTF-8 on every system, where plain char would mean
    // the system's own encoding on Windows.
    return std::u8string(text.begin(), text.end());
}

std::string to_utf8(const fs::path& path) {
    const std::u8string text = path.u8string();
    return {text.begin(), text.end()};
}

bool is_plain_file_name(std::string_view name) {
    using namespace std::string_view_literals;
    return !name.empty() && name != "." && name != ".." && name.find_first_of("/\\:\0"sv) == name.npos;
}

bool is_inside(const fs::path& folder, const fs::path& path) {
    std::error_code folder_error;
    std::error_code path_error;
    const fs::path outer = fs::canonical(folder, folder_error);
    const fs::path inner = fs::canonical(path, path_error);
    // Compares whole components, so "/a/bc" is not inside "/a/b".
    return !folder_error && !path_error && std::ranges::mismatch(outer, inner).in1 == outer.end();
}

fs::path with_suffix(fs::path path, std::string_view suffix) {
    return path += path_from_utf8(suffix);
}

}  // namespace quenlix
