#pragma once

#include <span>

#include "vocalith_engines/decode/tokens.h"

namespace vocalith_engines {

/// Moonshine's "tokenizer.json": the pieces by id, less those marked special.
EngineResult<TokenMap> load_json_tokenizer(const fs::path& path);
std::string decode_json_tokens(const TokenMap& pieces, std::span<const TokenId> ids);

/// The streaming models' "tokenizer.bin": the tokens' bytes by id.
EngineResult<std::vector<std::string>> load_binary_tokenizer(const fs::path& path);
std::string decode_binary_tokens(const std::vector<std::string>& tokens, std::span<const TokenId> ids);

}  // namespace vocalith_engines
