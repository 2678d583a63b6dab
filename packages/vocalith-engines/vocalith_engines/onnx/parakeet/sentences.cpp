/*
 * Joins timed tokens into words and the words into sentences, keeping start and end times. A token
 * with a leading space opens a word, and the start of the following token ends it. The words are
 * then trimmed and joined with single spaces until one holds an end mark.
 */
#include "vocalith_engines/onnx/parakeet/sentences.h"

#include "base/text.h"

namespace vocalith_engines {
namespace {

constexpr float kLastTokenSeconds = 0.05f;

std::vector<TranscriptionSegment> join_subword_tokens(std::span<const TimedToken> tokens) {
    std::vector<TranscriptionSegment> words;
    for (std::size_t index = 0; index < tokens.size(); ++index) {
        const auto& [text, start] = tokens[index];
        // A blank token neither opens a word nor adds to one, but its start still ends the word
        // before it.
        if (quenlix::is_blank(text)) continue;
        if (words.empty() || text.starts_with(' ')) words.push_back({.start = start});
        words.back().text += text;
        // With starts at 1.0 and 1.4 the first token ends at 1.4; the last token of the list has
        // no successor and gets a fixed length.
        words.back().end = index + 1 < tokens.size() ? tokens[index + 1].start : start + kLastTokenSeconds;
    }
    return words;
}

}  // namespace

std::vector<TranscriptionSegment> split_sentences(std::span<const TimedToken> tokens) {
    std::vector<TranscriptionSegment> sentences;
    bool is_open = false;
    for (const TranscriptionSegment& word : join_subword_tokens(tokens)) {
        if (is_open) {
            sentences.back().text += ' ';
        } else {
            sentences.push_back({.start = word.start});
        }
        sentences.back().text += quenlix::trim(word.text);
        sentences.back().end = word.end;
        // Looks at the whole word, so a closing quote after the full stop does not keep the
        // sentence open.
        is_open = word.text.find_first_of(".!?") == std::string::npos;
    }
    return sentences;
}

}  // namespace vocalith_engines
