#pragma once

#include <string>
#include <unordered_map>

namespace quenlix {

/// The tables of translitData.json, from Devanagari to Latin letters. The overlay page reads the same file.
struct TranslitData {
    using Table = std::unordered_map<std::string, std::string>;

    Table words;
    Table phrases;
    Table consonants;
    /// From a consonant to the same with the dot below, which is a key of `consonants` too.
    Table nukta_forms;
    Table vowel_signs;
    Table independent_vowels;
};

/// Parsed at first use. Safe on any thread.
const TranslitData& load_translit_data();

}  // namespace quenlix
