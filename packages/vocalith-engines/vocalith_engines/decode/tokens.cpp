/*
 * Loads token tables from model text files and looks up the text of an id. One loader fills a map
 * and allows spaces within a token; the other fills a vector indexed by id and notes the blank
 * token. Both skip lines without a usable id, and both lookups answer an unknown id with empty
 * text.
 */
#include "vocalith_engines/decode/tokens.h"

#include "base/crypto.h"
#include "base/log.h"
#include "base/text.h"
#include "vocalith_engines/decode/sentencepiece.h"
#include "vocalith_engines/onnx/model_files.h"

namespace vocalith_engines {
namespace {

constexpr quenlix::Logger kLog{"vocalith_engines::decode::tokens"};

// The table has an entry for every id up to the highest. The largest vocabularies in use have a quarter of this.
constexpr std::uint64_t kHighestVocabularyId = 1'000'000;

/// The parts before and after the last white-space character.
std::optional<std::pair<std::string_view, std::string_view>> split_at_last_whitespace(std::string_view line) {
    std::optional<std::pair<std::string_view, std::string_view>> parts;
    for (std::string_view rest = line; !rest.empty();) {
        const std::string_view before = line.substr(0, line.size() - rest.size());
        // Each white-space character replaces the earlier split, so the last one wins: "new york
        // 42" gives first "new" and "york 42", then "new york" and "42". The character itself is
        // in neither part.
        if (quenlix::is_whitespace(quenlix::pop_front_character(rest))) parts.emplace(before, rest);
    }
    return parts;
}

}  // namespace

EngineResult<TokenMap> load_token_map(const fs::path& path) {
    ASSIGN_OR_RETURN(const std::string text, read_model_text(path));
    TokenMap tokens;
    for (const std::string_view line : quenlix::split(text, '\n')) {
        const auto parts = split_at_last_whitespace(quenlix::trim(line));
        if (!parts) continue;
        // When an id occurs twice, the later line wins.
        if (const auto id = quenlix::parse_integer<TokenId>(parts->second)) tokens[*id] = parts->first;
    }
    kLog.info("Loaded {} tokens from {}", tokens.size(), path);
    return tokens;
}

void decode_base64_tokens(TokenMap& tokens) {
    for (auto& [id, text] : tokens) {
        auto decoded = quenlix::base64_decode(text);
        // Text that does not decode, or decodes to something other than UTF-8, stays as it was.
        if (decoded && quenlix::is_valid_utf8(*decoded)) text = std::move(*decoded);
    }
}

EngineResult<Vocabulary> load_vocab(const fs::path& path) {
    ASSIGN_OR_RETURN(const std::string text, read_model_text(path));
    // Entry 0 exists from the start, so even an empty file gives a table of one empty text.
    Vocabulary vocabulary{.tokens = {""}};
    for (const std::string_view line : quenlix::split(text, '\n')) {
        const auto parts = quenlix::split(quenlix::trim_end(line), ' ');
        const auto id = parts.size() < 2 ? std::nullopt : quenlix::parse_integer<std::uint64_t>(parts[1]);
        if (!id) continue;
        // Checked before the resize, so a single huge id cannot demand a huge table. It also keeps
        // the cast for the blank id within range.
        if (*id > kHighestVocabularyId) {
            return failure(EngineError::Kind::Io, fmt::format("Token id {} in {} is too large", *id, path));
        }
        if (parts[0] == "<blk>") vocabulary.blank_id = static_cast<std::int32_t>(*id);
        // Ids 0 and 5 alone give six entries, with 1 to 4 empty.
        if (*id >= vocabulary.tokens.size()) vocabulary.tokens.resize(*id + 1);
        vocabulary.tokens[*id] = markers_to_spaces(parts[0]);
    }
    kLog.info("Loaded {} vocab tokens from {}", vocabulary.tokens.size(), path);
    return vocabulary;
}

// The view points into the map, so it must not outlive the entry or a change to its text.
std::string_view token_text(const TokenMap& tokens, TokenId id) {
    const auto entry = tokens.find(id);
    return entry == tokens.end() ? std::string_view() : entry->second;
}

std::string_view token_text(const std::vector<std::string>& tokens, TokenId id) {
    // The signed size lets a negative id be compared without wrapping.
    return id < 0 || id >= std::ssize(tokens) ? std::string_view() : tokens[id];
}

}  // namespace vocalith_engines
