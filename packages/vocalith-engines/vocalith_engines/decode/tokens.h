#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include "vocalith_engines/error.h"

namespace vocalith_engines {

using TokenId = std::int64_t;
using TokenMap = std::unordered_map<TokenId, std::string>;

struct Vocabulary {
    /// By id, with word markers turned into spaces. An id that the file leaves out has the empty text.
    std::vector<std::string> tokens;
    std::optional<std::int32_t> blank_id;
};

/// Reads lines of "<text> <id>", where the text may hold spaces. Malformed lines are skipped.
EngineResult<TokenMap> load_token_map(const fs::path& path);

/// Decodes every text that is the Base64 form of a UTF-8 text.
void decode_base64_tokens(TokenMap& tokens);

/// Reads lines of "<token> <id>". Malformed lines are skipped; an id too high for any real vocabulary is an error.
EngineResult<Vocabulary> load_vocab(const fs::path& path);

/// The empty text for an id that has none.
std::string_view token_text(const TokenMap& tokens, TokenId id);
std::string_view token_text(const std::vector<std::string>& tokens, TokenId id);

}  // namespace vocalith_engines
