/*
 * Compares texts as lower-case words of letters and digits, then maps the word count back to a
 * byte offset, so each result is an uncopied prefix of the caller's `text`.
 */
#include "preview_text.h"

#include <string>
#include <vector>

#include "base/text.h"
#include "repetition.h"

namespace vocalith {
namespace {

constexpr std::size_t kLongestPhrase = 8;

/// The words of a text, and where each ends in it.
struct Words {
    explicit Words(std::string_view text) {
        for (const std::string_view piece : quenlix::split_whitespace(text)) {
            std::string word;
            for (const char32_t character : quenlix::to_utf32(quenlix::to_lower(piece))) {
                if (quenlix::is_alphanumeric(character)) quenlix::append_utf8(word, character);
            }
            // A piece of punctuation alone adds to neither vector, which keeps `words` and `ends`
            // index for index.
            if (word.empty()) continue;
            words.push_back(std::move(word));
            // Counts the piece's own punctuation: in "Yes, no" the first word ends at 4, after the
            // comma.
            ends.push_back(static_cast<std::size_t>(piece.data() - text.data()) + piece.size());
        }
    }

    /// The text up to the end of the first `count` words.
    static std::string_view first(std::string_view text, const Words& words, std::size_t count) {
        return count == 0 ? text.substr(0, 0) : text.substr(0, words.ends[count - 1]);
    }

    std::vector<std::string> words;
    std::vector<std::size_t> ends;
};

}  // namespace

std::string_view cut_at_repetition(std::string_view text) {
    const Words words(text);
    const auto end = end_of_first_repetition(std::span<const std::string>(words.words), kLongestPhrase);
    // For "so no no no" the end is 2 words, which leaves "so no".
    return end ? Words::first(text, words, *end) : text;
}

std::string_view agreed_start(std::string_view earlier, std::string_view text) {
    const Words before(earlier);
    const Words now(text);
    // Stops at the shorter list's end, so either text may be empty.
    const auto [agreed, _] = std::ranges::mismatch(before.words, now.words);
    return Words::first(text, now, static_cast<std::size_t>(agreed - before.words.begin()));
}

}  // namespace vocalith
