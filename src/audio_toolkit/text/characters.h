#pragma once

#include <string_view>

namespace quenlix {

/// The Unicode property Uppercase.
bool is_uppercase(char32_t character);
bool starts_with_uppercase(std::string_view text);

/// The byte offset of the first alphanumeric character, or the size of a text without one.
std::size_t find_alphanumeric(std::string_view text);

}  // namespace quenlix
