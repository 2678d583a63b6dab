/*
 * Splits the text at white space and walks it from left to right, looking at each position for the
 * run of words that comes nearest to a custom word. Words are compared by a key without case or
 * punctuation, and the original spelling is kept beside it to restore punctuation and capitals. A
 * matched run is consumed whole, so no word takes part in two replacements. Scores are distances:
 * lower is better.
 */
#include "audio_toolkit/text/custom_words.h"

#include <algorithm>
#include <limits>
#include <optional>
#include <vector>

#include "audio_toolkit/text/characters.h"
#include "audio_toolkit/text/similarity.h"
#include "base/text.h"

namespace quenlix {
namespace {

constexpr std::size_t kMaxSpanWords = 3;
constexpr std::size_t kMaxSpanKeyLength = 50;
// Lengths may differ by a quarter of the longer key, or by two where that is more: 3 for a key of
// 12 characters, 2 for one of 5.
constexpr double kLengthTolerance = 0.25;
constexpr double kMinLengthTolerance = 2.0;
constexpr double kSoundexFactor = 0.3;
constexpr double kNoResemblance = std::numeric_limits<double>::infinity();

/// What is compared of a word or a span: lower-case ASCII letters and digits.
struct Key {
    // The sound is taken before the text is moved into the key, and only for pure letters, because
    // soundex indexes its table by letter. An empty form, or one with a character outside a-z and
    // 0-9, gives no key.
    static std::optional<Key> of(std::string normal_form) {
        const auto is_letter = [](char byte) { return byte >= 'a' && byte <= 'z'; };
        const auto is_allowed = [&](char byte) { return is_letter(byte) || (byte >= '0' && byte <= '9'); };
        if (normal_form.empty() || !std::ranges::all_of(normal_form, is_allowed)) return std::nullopt;
        std::string sound = std::ranges::all_of(normal_form, is_letter) ? soundex(normal_form) : "";
        return Key{std::move(normal_form), std::move(sound)};
    }

    std::string text;
    /// Empty for a key with digits.
    std::string sound;
};

// Two keys can share one index: "R&D" is listed as "rd" and as "randd", and both lead back to the
// same custom word.
struct CustomWordKey {
    Key key;
    std::size_t word_index;
};

struct Punctuation {
    std::string_view prefix;
    std::string_view suffix;
};

struct Word {
    std::string_view text;
    std::string normal_form;
    Punctuation punctuation;
};

// The index refers to the list of custom words, not to the list of keys.
struct Match {
    double score;
    std::size_t word_index;
    std::size_t span_size;
};

// Inner punctuation goes too, so "Chat-GPT" and "chatgpt" become equal.
std::string normalize_word(std::string_view word) {
    std::u32string characters = to_utf32(word);
    std::erase_if(characters, [](char32_t character) { return !is_alphanumeric(character); });
    return to_lower(to_utf8(characters));
}

/// A word without a letter or digit is both prefix and suffix.
Punctuation split_punctuation(std::string_view word) {
    Punctuation punctuation{word.substr(0, find_alphanumeric(word)), word};
    while (!word.empty()) {
        // Each letter or digit moves the suffix to what follows it, so the last one decides:
        // "it's," ends with the suffix "," and keeps its apostrophe inside the word.
        if (is_alphanumeric(pop_front_character(word))) punctuation.suffix = word;
    }
    return punctuation;
}

std::vector<CustomWordKey> custom_word_keys(std::span<const std::string> custom_words) {
    std::vector<CustomWordKey> keys;
    for (std::size_t index = 0; index < custom_words.size(); ++index) {
        const auto add = [&](std::string_view spelling) {
            if (auto key = Key::of(normalize_word(spelling))) keys.push_back({std::move(*key), index});
        };
        add(custom_words[index]);
        if (contains(custom_words[index], "&")) add(replace_all(custom_words[index], "&", " and "));
    }
    return keys;
}

/// None for a span that reaches across punctuation or cannot be compared.
std::optional<Key> span_key(std::span<const Word> span) {
    std::string joined;
    for (const Word& word : span) {
        // The last word is told apart by its address, as its suffix lies outside the span. "chat,
        // gpt" is therefore not joined, while "chat gpt," is.
        if (&word != &span.back() && !word.punctuation.suffix.empty()) return std::nullopt;
        joined += word.normal_form;
    }
    return joined.size() <= kMaxSpanKeyLength ? Key::of(std::move(joined)) : std::nullopt;
}

double score(const Key& heard, const Key& wanted) {
    const double longer = std::max(heard.text.size(), wanted.text.size());
    const double shorter = std::min(heard.text.size(), wanted.text.size());
    // Rules out hopeless pairs before the distance is computed: "chat" and "chatgpt" differ by 3
    // in length, more than the 2 allowed for 7 characters.
    if (longer - shorter > std::max(kLengthTolerance * longer, kMinLengthTolerance)) return kNoResemblance;

    // "chargeb" against "chargebee" needs 2 edits over 9 characters, or 0.22. Both sound like
    // "c621", which lowers the score to about 0.07.
    const double share = levenshtein_distance(heard.text, wanted.text) / longer;
    return !heard.sound.empty() && heard.sound == wanted.sound ? share * kSoundexFactor : share;
}

/// The best match that starts at the first of `words`. A tie goes to the longer span, then to the earlier word.
std::optional<Match> best_match(std::span<const Word> words, std::span<const CustomWordKey> keys, double threshold) {
    std::optional<Match> best;
    // Going from long to short, together with the strict comparison below, is what settles ties in
    // favour of the longer span.
    for (std::size_t size = std::min(kMaxSpanWords, words.size()); size > 0; --size) {
        const auto heard = span_key(words.first(size));
        if (!heard) continue;
        // For a span of one word this is the empty span, which has no key, so the check below is
        // skipped.
        const auto without_first = span_key(words.subspan(1, size - 1));
        for (const auto& [key, word_index] : keys) {
            const double candidate = score(*heard, key);
            // The first match must beat the threshold and later ones the best so far. An infinite
            // score passes neither test.
            if (candidate >= (best ? best->score : threshold)) continue;
            // In "a ChatGPT" the article is no part of the name, however little it adds to the distance.
            if (without_first && score(*without_first, key) < candidate) continue;
            // For "a ChatGPT" the pair scores 1/8 and the second word alone 0, so the pair is
            // passed over and the name is matched at the next position.
            best = Match{candidate, word_index, size};
        }
    }
    return best;
}

// A lower-case first word leaves the custom word in its own spelling. The order of the tests
// matters, since a word all in capitals also starts with one.
std::string with_capitals_of(std::string_view heard, std::string_view custom_word) {
    if (std::ranges::all_of(to_utf32(heard), is_uppercase)) return to_upper(custom_word);
    if (!starts_with_uppercase(heard)) return std::string(custom_word);

    std::u32string characters = to_utf32(custom_word);
    // A matched custom word has at least one letter or digit, or it would have no key, so there is
    // a first character to replace.
    characters[0] = to_utf32(to_upper(to_utf8(characters.substr(0, 1))))[0];
    return to_utf8(characters);
}

}  // namespace

std::string correct_custom_words(std::string_view text, std::span<const std::string> custom_words, double threshold) {
    const std::vector<CustomWordKey> keys = custom_word_keys(custom_words);
    std::vector<Word> words;
    for (const std::string_view word : split_whitespace(text)) {
        words.push_back({word, normalize_word(word), split_punctuation(word)});
    }

    std::string corrected;
    // At least one word is taken off in each turn, so the loop ends.
    for (std::span<const Word> rest = words; !rest.empty();) {
        if (!corrected.empty()) corrected += ' ';
        const auto match = best_match(rest, keys, threshold);
        if (match) {
            corrected += rest.front().punctuation.prefix;
            corrected += with_capitals_of(rest.front().text, custom_words[match->word_index]);
            // The suffix comes from the last word of the run and the prefix from the first: with
            // the custom word "ChatGPT", "(chat gpt)," turns into "(ChatGPT),".
            corrected += rest[match->span_size - 1].punctuation.suffix;
        } else {
            corrected += rest.front().text;
        }
        rest = rest.subspan(match ? match->span_size : 1);
    }
    return corrected;
}

}  // namespace quenlix
