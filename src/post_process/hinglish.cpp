/*
 * Rewrites Devanagari text in Latin letters and tidies the result into sentences. Dotted letters
 * are split first, then whole phrases are replaced from a table, and what is left is
 * transliterated run by run. Spaces before punctuation and capitals come last, since they depend
 * on the full stops that the transliteration puts in. Text without any Devanagari is returned
 * unchanged.
 */
#include "post_process/hinglish.h"

#include <algorithm>
#include <utility>

#include "base/text.h"
#include "post_process/hinglish_word.h"
#include "post_process/translit_data.h"

namespace quenlix {
namespace {

bool is_devanagari(char32_t character) {
    return character >= U'\u0900' && character <= U'\u097F';
}

bool is_danda(char32_t character) {
    return character == U'।' || character == U'॥';
}

bool is_devanagari_digit(char32_t character) {
    return character >= U'०' && character <= U'९';
}

bool is_run_character(char32_t character) {
    // Dandas and digits lie inside the Devanagari block but are no part of a word, so they end a
    // run.
    return is_devanagari(character) && !is_danda(character) && !is_devanagari_digit(character);
}

bool ends_sentence(char32_t character) {
    return character == '.' || character == '!' || character == '?';
}

/// The tables know a dotted letter only as its consonant and the dot.
std::string decompose_nukta_letters(std::u32string_view text) {
    constexpr char32_t kFirstDotted = U'\u0958';
    constexpr std::u32string_view kConsonants = U"कखगजडढफय";
    std::u32string decomposed;
    for (const char32_t character : text) {
        if (character >= kFirstDotted && character < kFirstDotted + kConsonants.size()) {
            // The eight dotted letters are consecutive and the list follows their order: U+095B is
            // number 3, which gives ज and the dot.
            decomposed += {kConsonants[character - kFirstDotted], U'\u093C'};
        } else {
            decomposed += character;
        }
    }
    return to_utf8(decomposed);
}

/// A phrase never begins in the middle of a word.
std::string replace_phrases(std::string_view text) {
    const TranslitData::Table& phrases = load_translit_data().phrases;
    const auto starts_here = [&](const auto& phrase) { return text.starts_with(phrase.first); };
    std::string replaced;
    for (bool is_in_word = false; !text.empty();) {
        // The first match in the table's order wins. A phrase must not be empty, since it would
        // take nothing off the text and the loop would not end.
        if (const auto phrase = is_in_word ? phrases.end() : std::ranges::find_if(phrases, starts_here);
            phrase != phrases.end()) {
            replaced += phrase->second;
            text.remove_prefix(phrase->first.size());
        } else {
            const char32_t character = pop_front_character(text);
            append_utf8(replaced, character);
            is_in_word = is_run_character(character);
        }
    }
    return replaced;
}

std::string romanize(std::string_view text) {
    std::string roman;
    std::string run;
    for (const char32_t character : to_utf32(text)) {
        if (is_run_character(character)) {
            append_utf8(run, character);
            continue;
        }
        // Two such characters in a row pass an empty run here. The exchange empties the run for
        // the next word.
        roman += transliterate_to_hinglish(std::exchange(run, {}));
        if (is_devanagari_digit(character)) {
            // The digits have the same order in both scripts: '३' is 3 places after '०' and
            // becomes '3'.
            append_utf8(roman, character - U'०' + U'0');
        } else {
            append_utf8(roman, is_danda(character) ? U'.' : character);
        }
    }
    // A text that ends in a word still has its last run waiting.
    return roman + transliterate_to_hinglish(run);
}

std::string remove_space_before_punctuation(std::string_view text) {
    std::string tidy;
    for (const char byte : text) {
        // "kya ?" becomes "kya?". Going by bytes is enough, as no part of a longer UTF-8 character
        // equals an ASCII sign.
        if (ends_sentence(byte) || byte == ',') tidy.resize(trim_end(tidy).size());
        tidy += byte;
    }
    return tidy;
}

/// A sentence begins after white space, so "gmail.com" holds no new one.
std::string capitalize_sentences(std::string_view text) {
    std::u32string characters = to_utf32(text);
    bool is_sentence_start = true;
    char32_t previous = 0;
    for (char32_t& character : characters) {
        if (is_whitespace(character)) {
            // The flag is added to, not set, so that a second space after a full stop does not
            // clear it.
            is_sentence_start |= ends_sentence(previous);
        } else if (std::exchange(is_sentence_start, false) && character >= 'a' && character <= 'z') {
            character -= 'a' - 'A';
        }
        previous = character;
    }
    return to_utf8(characters);
}

}  // namespace

std::string apply_hinglish_transliteration(std::string_view text) {
    const std::u32string characters = to_utf32(text);
    if (std::ranges::none_of(characters, is_devanagari)) return std::string(text);

    const std::string roman = romanize(replace_phrases(decompose_nukta_letters(characters)));
    return capitalize_sentences(trim(remove_space_before_punctuation(roman)));
}

}  // namespace quenlix
