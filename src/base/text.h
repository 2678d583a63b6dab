#pragma once

#include <charconv>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// Texts are UTF-8 throughout the program. A malformed sequence reads as U+FFFD.

namespace quenlix {

bool is_valid_utf8(std::string_view bytes);
std::string to_valid_utf8(std::string_view bytes);

/// Removes the first character from a text that is not empty, and returns it.
char32_t pop_front_character(std::string_view& text);
void append_utf8(std::string& text, char32_t character);
std::u32string to_utf32(std::string_view text);
std::string to_utf8(std::u32string_view characters);

/// The Unicode properties White_Space and Alphabetic, and the general category Number.
bool is_whitespace(char32_t character);
bool is_alphabetic(char32_t character);
bool is_numeric(char32_t character);
bool is_alphanumeric(char32_t character);

/// These remove Unicode white space.
std::string_view trim(std::string_view text);
std::string_view trim_start(std::string_view text);
std::string_view trim_end(std::string_view text);
bool is_blank(std::string_view text);

/// Full Unicode case mappings, whatever the locale.
std::string to_lower(std::string_view text);
std::string to_upper(std::string_view text);
std::string to_ascii_lower(std::string_view text);

/// Keeps empty pieces, so there is always at least one.
std::vector<std::string_view> split(std::string_view text, char separator);
std::vector<std::string_view> split_whitespace(std::string_view text);

bool contains(std::string_view text, std::string_view part);
std::string replace_all(std::string_view text, std::string_view from, std::string_view to);

/// The text in double quotes, with quotes, backslashes and control characters escaped by a backslash.
std::string quote(std::string_view text);

/// Control characters, line and paragraph separators, and invisible formatting such as direction overrides: what
/// would let a text steer the terminal or the line that shows it.
bool is_control_or_format(char32_t character);

/// The text with each such character written as an escape ("\n", "\u{1b}", "\u{202e}"), for a terminal.
std::string escape_control_characters(std::string_view text);

/// Decimal digits with an optional sign, nothing around them, and within the type's range.
template <typename Integer>
std::optional<Integer> parse_integer(std::string_view text) {
    if (text.starts_with('+') && !text.starts_with("+-")) text.remove_prefix(1);
    Integer value{};
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc() || end != text.data() + text.size()) return std::nullopt;
    return value;
}

}  // namespace quenlix
