/*
 * Turns vocabulary pieces back into readable text. Pieces are gathered as raw bytes, made valid
 * UTF-8 only at the end, and then trimmed and closed up before apostrophes. A separate pass tidies
 * the white space of finished text.
 */
#include "vocalith_engines/decode/sentencepiece.h"

#include <unictype.h>

#include "base/text.h"

namespace vocalith_engines {
namespace {

/// What Unicode's rules for regular expressions call \w.
bool is_word_character(char32_t character) {
    constexpr std::uint32_t kCategories = UC_CATEGORY_MASK_M | UC_CATEGORY_MASK_Nd | UC_CATEGORY_MASK_Pc;
    return quenlix::is_alphabetic(character) || uc_is_general_category_withtable(character, kCategories) ||
           uc_is_property_join_control(character);
}

/// The byte that a piece such as "<0x41>" stands for.
std::optional<std::uint8_t> decode_sentencepiece_bytes(std::string_view piece) {
    if (piece.size() != 6 || !piece.starts_with("<0x") || !piece.ends_with('>')) return std::nullopt;
    std::uint8_t byte = 0;
    // Both digits must be consumed: "<0x4g>" stops at the g and is treated as ordinary text.
    if (std::from_chars(&piece[3], &piece[5], byte, 16).ptr != &piece[5]) return std::nullopt;
    return byte;
}

}  // namespace

std::string markers_to_spaces(std::string_view text) {
    return quenlix::replace_all(text, kWordMarker, " ");
}

bool is_control_token(std::string_view piece) {
    return piece.starts_with("<|");
}

// The buffer may end in the middle of a character: "<0xC3>" and "<0xA9>" form one "é" only
// together.
void append_piece(std::string& bytes, std::string_view piece) {
    if (const auto byte = decode_sentencepiece_bytes(piece)) {
        bytes.push_back(static_cast<char>(*byte));
    } else {
        bytes.append(piece);
    }
}

std::string finish_text(std::string_view text) {
    return quenlix::replace_all(quenlix::trim(text), " '", "'");
}

// Expects word markers already turned into spaces, as load_vocab leaves them.
std::string decode_token_ids(const std::vector<std::string>& tokens, std::span<const TokenId> ids) {
    std::string bytes;
    // A word marker on its own separates words, as in "in", " ", "2", but must not double a space.
    bool space_due = false;
    for (const TokenId id : ids) {
        const std::string_view piece = token_text(tokens, id);
        // An id outside the table gives an empty piece, so it is skipped here too.
        if (piece.empty() || is_control_token(piece) || piece == "<unk>" || piece == "<pad>") continue;
        if (quenlix::is_blank(piece)) {
            space_due = true;
            continue;
        }
        // The pending space is used up by the next piece, whether or not it is written. "in", " ",
        // "2" gives "in 2", while a next piece of " 2" brings its own space.
        if (std::exchange(space_due, false) && !piece.starts_with(' ') && !bytes.ends_with(' ')) bytes.push_back(' ');
        append_piece(bytes, piece);
    }
    return finish_text(quenlix::to_valid_utf8(bytes));
}

std::string tidy_spaces(std::string_view text) {
    const std::u32string characters = quenlix::to_utf32(text);
    std::string tidied;
    for (std::size_t index = 0; index < characters.size(); ++index) {
        if (!quenlix::is_whitespace(characters[index])) {
            quenlix::append_utf8(tidied, characters[index]);
        } else if (index > 0 && index + 1 < characters.size() && is_word_character(characters[index + 1])) {
            tidied.push_back(' ');
        }
    }
    return tidied;
}

}  // namespace vocalith_engines
