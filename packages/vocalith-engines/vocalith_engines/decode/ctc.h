#pragma once

#include "vocalith_engines/decode/scores.h"

namespace vocalith_engines {

struct CtcToken {
    TokenId id;
    std::size_t frame;

    bool operator==(const CtcToken&) const = default;
};

/// The best token of each of the first `frames` frames, less repeats and blanks. Too few scores are an error.
EngineResult<std::vector<CtcToken>> ctc_greedy_decode(const Scores& scores, std::size_t frames, TokenId blank_id);

}  // namespace vocalith_engines
