/*
 * Cuts text into words without losing a byte of valid UTF-8, and finds how far a newer hearing of
 * some speech covers an older one. Splitting keeps spaces and punctuation inside the words, while
 * the comparison strips them again, so the two halves can share the same `Words`.
 */
#include "words.h"

#include <algorithm>
#include <numeric>

#include "base/text.h"

namespace vocalith {
namespace {

// The ranges also hold digits and punctuation; the alphabetic test leaves those out, so they stay
// with the word before them.
bool is_unspaced_letter(char32_t character) {
    const auto within = [&](char32_t first, char32_t last) { return character >= first && character <= last; };
    const bool thai_to_myanmar = within(0x0E00, 0x109F);
    const bool khmer = within(0x1780, 0x17FF);
    const bool kana_and_han = within(0x3040, 0x9FFF) || within(0x20000, 0x3FFFF);
    return (thai_to_myanmar || khmer || kana_and_han) && quenlix::is_alphabetic(character);
}

// A word of punctuation alone becomes empty here, so two such words count as equal.
std::u32string letters_of(const std::string& word) {
    std::u32string letters = quenlix::to_utf32(quenlix::to_lower(word));
    std::erase_if(letters, [](char32_t character) { return !quenlix::is_alphanumeric(character); });
    return letters;
}

}  // namespace

Words split_words(std::string_view text) {
    Words words;
    bool after_space = false;
    while (!text.empty()) {
        const char32_t character = quenlix::pop_front_character(text);
        const bool is_space = quenlix::is_whitespace(character);
        // A run of spaces opens one word, and the letter after it joins that word. "Hi, 你好" gives
        // "Hi,", " 你" and "好".
        if (words.empty() || (!after_space && (is_space || is_unspaced_letter(character)))) words.emplace_back();
        quenlix::append_utf8(words.back(), character);
        after_space = is_space;
    }
    return words;
}

std::string join_words(std::span<const std::string> words) {
    return std::accumulate(words.begin(), words.end(), std::string());
}

// With "a b" known and "a c d" heard, the last row is 2, 1, 1, 2: one and two heard words fit
// equally well, and the answer is 2. If either list is empty the answer is 0.
std::size_t count_known_words(const Words& known, const Words& heard) {
    std::vector<std::u32string> heard_letters(heard.size());
    std::ranges::transform(heard, heard_letters.begin(), letters_of);

    // distance[n] is the edit distance between the known words so far and the first n heard ones.
    std::vector<std::size_t> distance(heard.size() + 1);
    std::iota(distance.begin(), distance.end(), 0);
    for (const auto& word : known) {
        const auto letters = letters_of(word);
        // One row is updated in place, so `diagonal` saves the previous row's value at n - 1
        // before it is overwritten.
        std::size_t diagonal = distance[0]++;
        for (std::size_t n = 1; n < distance.size(); ++n) {
            const std::size_t replaced = diagonal + (letters != heard_letters[n - 1]);
            diagonal = distance[n];
            // The three choices: pair the two words, leave the known word without a partner, or
            // count the heard word as an extra.
            distance[n] = std::min({replaced, distance[n] + 1, distance[n - 1] + 1});
        }
    }
    // Of equally good prefixes the longest: a last word that changed was more likely misheard than never said.
    return distance.rend() - std::min_element(distance.rbegin(), distance.rend()) - 1;
}

}  // namespace vocalith
