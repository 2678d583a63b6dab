/*
 * Generates tokens one step at a time, feeding each kept token back to the decoder. A repeat guard
 * judges every choice before it is stored, and a failed step discards the tokens gathered so far.
 */
#include "vocalith_engines/decode/greedy.h"

#include "base/log.h"

namespace vocalith_engines {
namespace {

constexpr quenlix::Logger kLog{"vocalith_engines::decode::greedy"};
constexpr std::uint64_t kRepeatLimit = 8;

}  // namespace

RepeatGuard::Verdict RepeatGuard::step(TokenId token) {
    if (token == end_token_) return Verdict::StopAtEnd;
    if (token != last_token_) {
        last_token_ = token;
        run_count_ = 1;
    } else if (++run_count_ > limit_) {
        kLog.warn("Greedy decode: token {} repeated {} consecutive times, stopping", token, run_count_);
        return Verdict::StopAtRepeats;
    }
    return Verdict::Keep;
}

EngineResult<std::vector<TokenId>> greedy_decode(std::span<const TokenId> prompt, TokenId end_token,
                                                 std::size_t max_steps, const DecoderStep& step) {
    RepeatGuard guard(end_token, kRepeatLimit);
    std::vector<TokenId> tokens;
    // The view is taken anew after each push, which may have moved the vector's memory.
    for (std::span unseen = prompt; tokens.size() < max_steps; unseen = std::span(tokens).last(1)) {
        ASSIGN_OR_RETURN(const TokenId token, step(unseen));
        // The token that causes the stop is not returned.
        if (guard.step(token) != RepeatGuard::Verdict::Keep) break;
        tokens.push_back(token);
    }
    return tokens;
}

}  // namespace vocalith_engines
