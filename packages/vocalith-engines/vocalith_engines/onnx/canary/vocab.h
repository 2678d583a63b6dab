#pragma once

#include <span>

#include "vocalith_engines/decode/tokens.h"

namespace vocalith_engines {

struct CanaryVocab {
    /// Reads lines of "<token> <id>". Unlike the other engines' files, a malformed line is an error.
    static EngineResult<CanaryVocab> load(const fs::path& path);

    /// Every token must be in the vocabulary.
    EngineResult<std::vector<TokenId>> look_up_prompt(std::span<const std::string> prompt) const;

    std::unordered_map<std::string, TokenId> ids;
    TokenMap tokens;
    TokenId end_id = 0;
};

}  // namespace vocalith_engines
