#pragma once

#include <functional>
#include <span>

#include "vocalith_engines/decode/tokens.h"

namespace vocalith_engines {

/// Ends a decoding loop at its end token, or when the model is stuck on one token.
class RepeatGuard {
public:
    enum class Verdict { Keep, StopAtEnd, StopAtRepeats };

    /// `limit` is the most equal tokens in a row that are kept.
    RepeatGuard(TokenId end_token, std::uint64_t limit) : end_token_(end_token), limit_(limit) {}

    Verdict step(TokenId token);

private:
    TokenId end_token_;
    std::uint64_t limit_;
    TokenId last_token_ = -1;
    std::uint64_t run_count_ = 0;
};

/// Runs a decoder once on the tokens that it has not seen yet, keeps its cache, and returns its choice.
using DecoderStep = std::function<EngineResult<TokenId>(std::span<const TokenId> unseen)>;

/// Feeds the prompt and then each chosen token, for at most `max_steps` steps. Returns the tokens that the repeat guard
/// kept, without the prompt.
EngineResult<std::vector<TokenId>> greedy_decode(std::span<const TokenId> prompt, TokenId end_token,
                                                 std::size_t max_steps, const DecoderStep& step);

}  // namespace vocalith_engines
