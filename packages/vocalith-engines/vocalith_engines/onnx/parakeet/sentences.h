#pragma once

#include <span>
#include <string_view>
#include <vector>

#include "vocalith_engines/transcription.h"

namespace vocalith_engines {

/// A token, with its word marker already a space, and the second at which it was emitted.
struct TimedToken {
    std::string_view text;
    float start;
};

/// Groups tokens into words, and those into sentences, each ending with a word that holds ".", "!" or "?".
std::vector<TranscriptionSegment> split_sentences(std::span<const TimedToken> tokens);

}  // namespace vocalith_engines
