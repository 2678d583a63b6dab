/*
 * Reads JSON text that escapes of lone surrogates would make unreadable, by parsing it twice with
 * a different replacement escape each time. Whatever differs between the two results held a lone
 * surrogate, so comparing the command and then the arguments tells whether the call itself is
 * affected. The first reading is the message handed back; the second serves only for the
 * comparison.
 */
#include "shell/spoiled_message.h"

#include <charconv>
#include <cstdint>

#include <fmt/format.h>

namespace quenlix {
namespace {

/// The code unit of the escape, a "u" and four hex digits after a backslash, that begins at `index`, which may lie
/// beyond the end of the text.
std::optional<char32_t> code_unit_at(std::string_view text, std::size_t index) {
    // The length is tested first because substr throws for a start beyond the end of the text.
    if (text.size() < index + 6 || text.substr(index, 2) != "\\u") return std::nullopt;
    const auto digits = text.substr(index + 2, 4);
    std::uint32_t unit = 0;
    const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), unit, 16);
    // from_chars stops at the first character that is no hex digit, so "00g1" would pass as 0 if
    // `end` were not compared too.
    if (error != std::errc() || end != digits.data() + digits.size()) return std::nullopt;
    return static_cast<char32_t>(unit);
}

bool is_high_surrogate(char32_t unit) {
    return unit >= 0xD800 && unit <= 0xDBFF;
}

bool is_low_surrogate(char32_t unit) {
    return unit >= 0xDC00 && unit <= 0xDFFF;
}

/// Replaces each escape of a lone surrogate by `replacement`, another escape.
std::string replace_lone_surrogates(std::string_view text, std::string_view replacement) {
    std::string replaced;
    bool in_string = false;
    for (std::size_t index = 0; index < text.size(); ++index) {
        if (text[index] == '"') in_string = !in_string;
        if (!in_string || text[index] != '\\') {
            replaced += text[index];
            continue;
        }
        const auto unit = code_unit_at(text, index);
        const auto next = code_unit_at(text, index + 6);
        if (!unit || !(is_high_surrogate(*unit) || is_low_surrogate(*unit))) {
            // Both characters are copied at once, so that an escaped quote does not end the string
            // and the second of two backslashes does not begin an escape.
            replaced += text.substr(index, 2);
            ++index;
        } else if (is_high_surrogate(*unit) && next && is_low_surrogate(*next)) {
            replaced += text.substr(index, 12);
            index += 11;
        } else {
            replaced += replacement;
            index += 5;
        }
    }
    return replaced;
}

}  // namespace

std::optional<SpoiledMessage> read_spoiled_message(std::string_view text) {
    // What differs between two readings with different replacements is what the surrogates spoil.
    auto marked = parse_json(replace_lone_surrogates(text, "\\ufffd"));
    const auto other = parse_json(replace_lone_surrogates(text, "\\ufffe"));
    if (!marked || !other) return std::nullopt;
    SpoiledMessage spoiled{std::move(*marked), std::nullopt};
    const auto command = string_member(spoiled.message, "command");
    if (command != string_member(*other, "command")) {
        spoiled.refusal = fmt::format("Command {} not found", command.value_or(""));
        return spoiled;
    }
    const Json* arguments = find_member(spoiled.message, "args");
    const Json* other_arguments = find_member(*other, "args");
    if (arguments == nullptr || other_arguments == nullptr || !arguments->is_object()) return spoiled;
    for (const auto& [key, value] : arguments->items()) {
        // A key that itself held a lone surrogate reads differently in the two results, so it has
        // no counterpart and is refused as well.
        const Json* counterpart = find_member(*other_arguments, key);
        if (counterpart != nullptr && *counterpart == value) continue;
        spoiled.refusal = fmt::format("invalid args `{}` for command `{}`: lone UTF-16 surrogate in a string", key,
                                      command.value_or(""));
        break;
    }
    return spoiled;
}

}  // namespace quenlix
