#include "vocalith_engines/decode/ctc.h"

#include <algorithm>

namespace vocalith_engines {

EngineResult<std::vector<CtcToken>> ctc_greedy_decode(const Scores& scores, std::size_t frames, TokenId blank_id) {
    if (frames > scores.positions()) {
        return inference_error("The model scored {} frames, expected {}", scores.positions(), frames);
    }
    // Frames without scores are all alike, and take no memory however many a model claims.
    if (scores.vocabulary_size() == 0) frames = std::min<std::size_t>(frames, 1);

    std::vector<CtcToken> tokens;
    std::optional<TokenId> previous;
    for (std::size_t frame = 0; frame < frames; ++frame) {
        const TokenId id = scores.best_at(frame);
        if (id != blank_id && id != previous) tokens.push_back({id, frame});
        previous = id;
    }
    return tokens;
}

}  // namespace vocalith_engines
