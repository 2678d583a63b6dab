/*
 * Spells a run of Devanagari in Latin letters. A run found among the data's fixed words is
 * answered from there; otherwise it is cut into tokens, each a consonant with its vowel or a vowel
 * alone, silent vowels are removed, and the tokens are spelled by their place in the word.
 * Spelling depends on which neighbours still have a vowel, so it has to follow the deletion.
 */
#include "post_process/hinglish_word.h"

#include <algorithm>
#include <vector>

#include "base/text.h"
#include "post_process/translit_data.h"

namespace quenlix {
namespace {

constexpr char32_t kCandrabindu = U'\u0901';
constexpr char32_t kAnusvara = U'\u0902';
constexpr char32_t kVisarga = U'\u0903';
constexpr char32_t kNukta = U'\u093C';
constexpr char32_t kVirama = U'\u094D';

/// A consonant with its vowel, or an independent vowel.
struct TranslitToken {
    std::string source;
    std::string consonant;
    std::string vowel;
    /// The vowel is the "a" that an unmarked consonant carries, and that speech often drops.
    bool inherent = false;
    bool nasal = false;
    bool independent = false;

    bool has_vowel() const { return !vowel.empty(); }
    bool may_lose_vowel() const { return inherent && !nasal; }
};

using Tokens = std::vector<TranslitToken>;

const std::string* look_up(const TranslitData::Table& table, const std::string& key) {
    const auto found = table.find(key);
    return found != table.end() ? &found->second : nullptr;
}

// Changes the token that the sign follows. A vowel sign replaces the inherent "a" and a virama
// removes it; either way the vowel no longer counts as inherent. A nukta swaps in the dotted
// letter, which must itself be in the consonant table, because at() throws otherwise. Other signs
// leave the token alone.
void apply_sign(TranslitToken& token, char32_t sign, const TranslitData& data) {
    if (const auto* vowel = look_up(data.vowel_signs, to_utf8({&sign, 1})); vowel != nullptr || sign == kVirama) {
        token.vowel = vowel != nullptr ? *vowel : "";
        token.inherent = false;
    } else if (const auto* dotted = look_up(data.nukta_forms, token.source); dotted != nullptr && sign == kNukta) {
        token.source = *dotted;
        token.consonant = data.consonants.at(*dotted);
    } else if (sign == kCandrabindu || sign == kAnusvara) {
        token.nasal = true;
    } else if (sign == kVisarga) {
        token.vowel += 'h';
    }
}

Tokens tokenize(std::string_view run, const TranslitData& data) {
    Tokens tokens;
    for (const char32_t character : to_utf32(run)) {
        const std::string letter = to_utf8({&character, 1});
        if (const auto* consonant = look_up(data.consonants, letter)) {
            tokens.push_back({.source = letter, .consonant = *consonant, .vowel = "a", .inherent = true});
        } else if (const auto* vowel = look_up(data.independent_vowels, letter)) {
            tokens.push_back({.source = letter, .vowel = *vowel, .independent = true});
        } else if (!tokens.empty()) {
            apply_sign(tokens.back(), character, data);
        }
    }
    return tokens;
}

/// The inherent vowel is silent at the end of a word, and between a vowel and a full syllable.
void delete_schwas(Tokens& tokens) {
    // A lone consonant keeps its "a", and size() - 2 below cannot wrap around.
    if (tokens.size() < 2) return;
    if (tokens.back().may_lose_vowel()) tokens.back().vowel.clear();
    // Goes from right to left, so that a vowel just silenced protects the one before it. With the
    // vowels a, a, a, aa the third falls silent, and the second then stays because its next token
    // has none.
    for (std::size_t index = tokens.size() - 2; index >= 1; --index) {
        const TranslitToken& next = tokens[index + 1];
        if (tokens[index].may_lose_vowel() && tokens[index - 1].has_vowel() && !next.independent && next.has_vowel()) {
            tokens[index].vowel.clear();
        }
    }
}

std::string_view spell_consonant(const TranslitToken& token) {
    if (token.source != "व") return token.consonant;
    return token.vowel == "i" || token.vowel == "ii" ? "v" : "w";
}

std::string_view spell_vowel(const Tokens& tokens, std::size_t index, bool is_monosyllable) {
    const TranslitToken& token = tokens[index];
    const std::string_view vowel = token.vowel;
    const bool is_last = index + 1 == tokens.size();
    if (token.independent && index > 0 && tokens[index - 1].has_vowel()) {
        if (vowel == "e") return "ye";
        if (vowel == "aa") return "a";
        if (vowel == "ii") return "yi";
        return vowel;
    }
    // In k-aa-m the last "a" is already silent, which leaves one syllable and keeps the long form:
    // "kaam". In k-aa-l-aa both are shortened: "kala".
    if (vowel == "aa") return token.independent || (!is_last && is_monosyllable) ? "aa" : "a";
    if (vowel == "ii") return is_last || tokens[index + 1].independent ? "i" : "ee";
    if (vowel == "uu") return is_last && !token.nasal ? "u" : "oo";
    return vowel;
}

// Takes the vowel as spelled, not as stored. It is empty when a virama removed it, and a final "e"
// turns into "ein", as in "mein".
std::string_view nasal_ending(std::string_view vowel, bool is_last) {
    if (vowel.empty()) return "an";
    return vowel == "e" && is_last ? "in" : "n";
}

}  // namespace

std::string transliterate_to_hinglish(const std::string& run) {
    const TranslitData& data = load_translit_data();
    if (const auto* fixed = look_up(data.words, run)) return *fixed;

    Tokens tokens = tokenize(run, data);
    delete_schwas(tokens);
    const bool is_monosyllable = std::ranges::count_if(tokens, &TranslitToken::has_vowel) == 1;
    std::string word;
    for (std::size_t index = 0; index < tokens.size(); ++index) {
        const std::string_view vowel = spell_vowel(tokens, index, is_monosyllable);
        word.append(spell_consonant(tokens[index])).append(vowel);
        if (tokens[index].nasal) word += nasal_ending(vowel, index + 1 == tokens.size());
    }
    return word;
}

}  // namespace quenlix
