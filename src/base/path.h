#pragma once

#include <filesystem>
#include <string>
#include <string_view>

#include <fmt/format.h>

namespace quenlix {

namespace fs = std::filesystem;

fs::path path_from_utf8(std::string_view text);
std::string to_utf8(const fs::path& path);

/// Whether joining `name` to a folder can only name an entry directly inside it, on every system.
bool is_plain_file_name(std::string_view name);

/// Whether `path` exists and, with links and ".." resolved, is `folder` or lies below it.
bool is_inside(const fs::path& folder, const fs::path& path);

/// "a/b.bin" and ".partial" give "a/b.bin.partial".
fs::path with_suffix(fs::path path, std::string_view suffix);

}  // namespace quenlix

/// Paths print as UTF-8, without quotes.
template <>
struct fmt::formatter<std::filesystem::path> : fmt::formatter<std::string_view> {
    auto format(const std::filesystem::path& path, fmt::format_context& context) const {
        return fmt::formatter<std::string_view>::format(quenlix::to_utf8(path), context);
    }
};
