/*
 * Reads two vocabulary formats and turns token ids back into text. The JSON loader drops special
 * pieces from its map, while the binary loader keeps them, because there a token's position is its
 * id, and leaves them to the decoder to skip. Both decoders join the bytes of the whole sequence
 * before making valid UTF-8, since one character may be spread over several tokens.
 */
#include "vocalith_engines/onnx/moonshine/tokenizers.h"

#include "base/text.h"
#include "vocalith_engines/decode/sentencepiece.h"
#include "vocalith_engines/onnx/model_files.h"
#include "vocalith_engines/onnx/moonshine/model_json.h"

namespace vocalith_engines {
namespace {

/// Null when `value` is no object or has no such member.
const nlohmann::json& member(const nlohmann::json& value, const char* name) {
    // Static because a reference to it is returned. Looking up a member of null gives null again,
    // so calls can be nested without a check in between.
    static const nlohmann::json kNull;
    const auto found = value.find(name);
    return found == value.end() ? kNull : *found;
}

/// Takes one entry of "tokenizer.bin" off the front; none when it is cut short.
std::optional<std::string_view> pop_entry(std::string_view& bytes) {
    if (bytes.empty()) return std::nullopt;
    std::size_t length = static_cast<std::uint8_t>(bytes[0]);
    const std::size_t prefix = length < 128 ? 1 : 2;
    if (bytes.size() < prefix) return std::nullopt;
    // The first byte gives the low seven bits and the second the rest: 0x85 0x02 is 2 * 128 + (133
    // - 128) = 261.
    if (prefix == 2) length = static_cast<std::uint8_t>(bytes[1]) * 128 + (length - 128);
    if (bytes.size() < prefix + length) return std::nullopt;
    const std::string_view entry = bytes.substr(prefix, length);
    // At least the prefix is removed, so a loop over the entries always advances. An entry of
    // length 0 is valid and takes up an id.
    bytes.remove_prefix(prefix + length);
    return entry;
}

}  // namespace

EngineResult<TokenMap> load_json_tokenizer(const fs::path& path) {
    RETURN_IF_ERROR(require_path(path));
    ASSIGN_OR_RETURN(const std::string text, read_model_bytes(path));
    ASSIGN_OR_RETURN(const auto document, parse_model_json(text));

    TokenMap pieces;
    if (const auto& vocab = member(member(document, "model"), "vocab"); vocab.is_object()) {
        // Members come in byte order, so of two pieces with one id the later in that order wins.
        for (const auto& [piece, id] : vocab.items()) {
            if (id.is_number_unsigned()) pieces[id.get<TokenId>()] = piece;
        }
    }
    // Tested before the special pieces are erased, so a vocabulary made up of those alone is no
    // error.
    if (pieces.empty()) return config_error("No vocabulary found in tokenizer.json");

    if (const auto& added_tokens = member(document, "added_tokens"); added_tokens.is_array()) {
        for (const auto& token : added_tokens) {
            const auto& id = member(token, "id");
            if (member(token, "special") == true && id.is_number_unsigned()) pieces.erase(id.get<TokenId>());
        }
    }
    return pieces;
}

std::string decode_json_tokens(const TokenMap& pieces, std::span<const TokenId> ids) {
    std::string bytes;
    for (const TokenId id : ids) append_piece(bytes, markers_to_spaces(token_text(pieces, id)));
    // Drops a single leading space, the one that the first word's marker leaves; further spaces
    // stay.
    return quenlix::to_valid_utf8(std::string_view(bytes).substr(bytes.starts_with(' ') ? 1 : 0));
}

EngineResult<std::vector<std::string>> load_binary_tokenizer(const fs::path& path) {
    RETURN_IF_ERROR(require_path(path));
    ASSIGN_OR_RETURN(const std::string bytes, read_model_bytes(path));
    std::vector<std::string> tokens;
    // An entry that is cut short ends the loop like the end of the file does, and the tokens
    // before it are kept.
    for (std::string_view rest = bytes; const auto entry = pop_entry(rest);) tokens.emplace_back(*entry);
    if (tokens.empty()) return config_error("No tokens found in tokenizer.bin");
    return tokens;
}

std::string decode_binary_tokens(const std::vector<std::string>& tokens, std::span<const TokenId> ids) {
    std::string bytes;
    for (const TokenId id : ids) {
        const std::string_view token = token_text(tokens, id);
        // "<s>" is skipped, while "<>" is too short to count and stays as text.
        const bool is_special = token.size() >= 3 && token.starts_with('<') && token.ends_with('>');
        if (!is_special) bytes += token;
    }
    return std::string(quenlix::trim(markers_to_spaces(quenlix::to_valid_utf8(bytes))));
}

}  // namespace vocalith_engines
