/*
 * Handles UTF-8 text by whole characters, with libunistring for decoding, case and character
 * properties. Most functions rest on pop_front_character and append_utf8, which put U+FFFD for
 * what they can't decode or encode, so these loops need no error path. Trimming and splitting
 * return views into the caller's text, which must outlive them; functions that change the text
 * return a new string.
 */
#include "base/text.h"

#include <cstdint>
#include <cstdlib>
#include <new>

#include <fmt/core.h>
#include <unicase.h>
#include <unictype.h>
#include <unistr.h>

#include "base/handle.h"

namespace quenlix {
namespace {

const std::uint8_t* bytes_of(std::string_view text) {
    return reinterpret_cast<const std::uint8_t*>(text.data());
}

// The mapped text may differ in length from the original ("ß" in upper case is "SS"), so the
// library allocates the result itself, given no buffer, and reports its size. It uses malloc,
// hence std::free in the handle.
std::string map_case(std::string_view text, decltype(u8_tolower) mapping) {
    if (text.empty()) return {};
    std::size_t size = 0;
    const Handle<std::uint8_t, std::free> mapped(
        mapping(bytes_of(text), text.size(), nullptr, nullptr, nullptr, &size));
    if (!mapped) throw std::bad_alloc();
    return {reinterpret_cast<const char*>(mapped.get()), size};
}

}  // namespace

bool is_valid_utf8(std::string_view bytes) {
    // u8_check returns the first malformed place, or null when there is none.
    return bytes.empty() || u8_check(bytes_of(bytes), bytes.size()) == nullptr;
}

std::string to_valid_utf8(std::string_view bytes) {
    // The way through code points does the repair: a malformed sequence decodes as U+FFFD and is
    // written back as that character.
    return is_valid_utf8(bytes) ? std::string(bytes) : to_utf8(to_utf32(bytes));
}

char32_t pop_front_character(std::string_view& text) {
    ucs4_t character = 0;
    // At least one byte is consumed even where the text is malformed, so loops that call this
    // until the text is empty do end.
    text.remove_prefix(u8_mbtouc(&character, bytes_of(text), text.size()));
    return character;
}

void append_utf8(std::string& text, char32_t character) {
    std::uint8_t bytes[4];
    const int size = u8_uctomb(bytes, character, sizeof bytes);
    // The size is negative for a value that is no character, such as the surrogate U+D800 or
    // anything above U+10FFFF. Four bytes hold any other.
    text += size > 0 ? std::string_view(reinterpret_cast<const char*>(bytes), size) : "\uFFFD";
}

std::u32string to_utf32(std::string_view text) {
    std::u32string characters;
    // There are never more characters than bytes, so the string need not grow again.
    characters.reserve(text.size());
    while (!text.empty()) characters += pop_front_character(text);
    return characters;
}

std::string to_utf8(std::u32string_view characters) {
    std::string text;
    text.reserve(characters.size());
    for (const char32_t character : characters) append_utf8(text, character);
    return text;
}

bool is_whitespace(char32_t character) {
    return uc_is_property_white_space(character);
}

bool is_alphabetic(char32_t character) {
    return uc_is_property_alphabetic(character);
}

bool is_numeric(char32_t character) {
    // Covers more than decimal digits: "½" and "Ⅷ" are numeric too.
    return uc_is_general_category_withtable(character, UC_CATEGORY_MASK_N);
}

bool is_alphanumeric(char32_t character) {
    return is_alphabetic(character) || is_numeric(character);
}

std::string_view trim(std::string_view text) {
    return trim_end(trim_start(text));
}

std::string_view trim_start(std::string_view text) {
    // The character is taken from a copy, and the text moves up to that copy only if it was white
    // space. So the first other character stays in the text.
    for (auto rest = text; !rest.empty() && is_whitespace(pop_front_character(rest));) text = rest;
    return text;
}

std::string_view trim_end(std::string_view text) {
    while (!text.empty()) {
        ucs4_t last = 0;
        const std::uint8_t* start = u8_prev(&last, bytes_of(text) + text.size(), bytes_of(text));
        // u8_prev gives null when the text ends in a malformed sequence, which counts as something
        // other than white space and is kept.
        if (start == nullptr || !is_whitespace(last)) break;
        text = text.substr(0, start - bytes_of(text));
    }
    return text;
}

bool is_blank(std::string_view text) {
    return trim_start(text).empty();
}

std::string to_lower(std::string_view text) {
    return map_case(text, u8_tolower);
}

std::string to_upper(std::string_view text) {
    return map_case(text, u8_toupper);
}

std::string to_ascii_lower(std::string_view text) {
    std::string lower(text);
    for (char& byte : lower) {
        // Bytes of multi-byte characters lie above this range, so they stay as they are and the
        // length never changes.
        if (byte >= 'A' && byte <= 'Z') byte += 'a' - 'A';
    }
    return lower;
}

std::vector<std::string_view> split(std::string_view text, char separator) {
    std::vector<std::string_view> pieces;
    // "a,,b" gives "a", "" and "b"; a separator at the end leaves an empty last piece.
    for (auto end = text.find(separator); end != text.npos; end = text.find(separator)) {
        pieces.push_back(text.substr(0, end));
        text.remove_prefix(end + 1);
    }
    pieces.push_back(text);
    return pieces;
}

std::vector<std::string_view> split_whitespace(std::string_view text) {
    std::vector<std::string_view> words;
    for (text = trim_start(text); !text.empty(); text = trim_start(text)) {
        const auto from_word = text;
        // Moves the text to the end of the word; the word's length is what the text has lost. For
        // "ab cd" that is 5 - 3 = 2. Blank text never gets here and gives no words.
        for (auto rest = text; !rest.empty() && !is_whitespace(pop_front_character(rest));) text = rest;
        words.push_back(from_word.substr(0, from_word.size() - text.size()));
    }
    return words;
}

bool contains(std::string_view text, std::string_view part) {
    return text.find(part) != text.npos;
}

std::string replace_all(std::string_view text, std::string_view from, std::string_view to) {
    std::string replaced;
    // An empty search text would be found at 0 for ever, so it replaces nothing. Each search goes
    // on behind the last find and never looks into the replacement: "a" to "aa" turns "aba" into
    // "aabaa".
    for (auto at = text.find(from); !from.empty() && at != text.npos; at = text.find(from)) {
        replaced.append(text.substr(0, at)).append(to);
        text.remove_prefix(at + from.size());
    }
    return replaced.append(text);
}

bool is_control_or_format(char32_t character) {
    constexpr auto kCategories = UC_CATEGORY_MASK_Cc | UC_CATEGORY_MASK_Cf | UC_CATEGORY_MASK_Zl | UC_CATEGORY_MASK_Zp;
    return uc_is_general_category_withtable(character, kCategories);
}

std::string escape_control_characters(std::string_view text) {
    std::string escaped;
    for (const char32_t character : to_utf32(text)) {
        switch (character) {
            case '\n': escaped += "\\n"; break;
            case '\r': escaped += "\\r"; break;
            case '\t': escaped += "\\t"; break;
            default:
                if (is_control_or_format(character)) {
                    escaped += fmt::format("\\u{{{:x}}}", static_cast<std::uint32_t>(character));
                } else {
                    append_utf8(escaped, character);
                }
        }
    }
    return escaped;
}

std::string quote(std::string_view text) {
    std::string quoted = "\"";
    for (const char32_t character : to_utf32(text)) {
        switch (character) {
            case '"': quoted += "\\\""; break;
            case '\\': quoted += "\\\\"; break;
            case '\n': quoted += "\\n"; break;
            case '\r': quoted += "\\r"; break;
            case '\t': quoted += "\\t"; break;
            case '\0': quoted += "\\0"; break;
            default:
                if (uc_is_general_category_withtable(character, UC_CATEGORY_MASK_Cc)) {
                    quoted += fmt::format("\\u{{{:x}}}", static_cast<std::uint32_t>(character));
                } else {
                    append_utf8(quoted, character);
                }
        }
    }
    return quoted + '"';
}

}  // namespace quenlix
