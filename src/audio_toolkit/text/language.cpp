#include "audio_toolkit/text/language.h"

#include <algorithm>
#include <array>
#include <cstdio>  // CLD2 uses FILE without including it.
#include <vector>

#include <cld2/public/compact_lang_det.h>
#include <fmt/core.h>
#include <unictype.h>

#include "base/text.h"

namespace quenlix {
namespace {

struct Language {
    std::string_view two_letters;
    std::string_view three_letters;
};

/// The languages that can be identified, by ISO 639-1 and ISO 639-3.
// clang-format off
constexpr Language kLanguages[] = {
    {"af", "afr"}, {"ak", "aka"}, {"am", "amh"}, {"ar", "ara"}, {"az", "aze"}, {"be", "bel"}, {"bg", "bul"},
    {"bn", "ben"}, {"ca", "cat"}, {"cs", "ces"}, {"da", "dan"}, {"de", "deu"}, {"el", "ell"}, {"en", "eng"},
    {"eo", "epo"}, {"es", "spa"}, {"et", "est"}, {"fi", "fin"}, {"fr", "fra"}, {"gu", "guj"}, {"he", "heb"},
    {"hi", "hin"}, {"hr", "hrv"}, {"hu", "hun"}, {"hy", "hye"}, {"id", "ind"}, {"it", "ita"}, {"ja", "jpn"},
    {"jv", "jav"}, {"ka", "kat"}, {"km", "khm"}, {"kn", "kan"}, {"ko", "kor"}, {"la", "lat"}, {"lt", "lit"},
    {"lv", "lav"}, {"mk", "mkd"}, {"ml", "mal"}, {"mr", "mar"}, {"my", "mya"}, {"nb", "nob"}, {"ne", "nep"},
    {"nl", "nld"}, {"or", "ori"}, {"pa", "pan"}, {"pl", "pol"}, {"pt", "por"}, {"ro", "ron"}, {"ru", "rus"},
    {"si", "sin"}, {"sk", "slk"}, {"sl", "slv"}, {"sn", "sna"}, {"sr", "srp"}, {"sv", "swe"}, {"ta", "tam"},
    {"te", "tel"}, {"th", "tha"}, {"tk", "tuk"}, {"tl", "tgl"}, {"tr", "tur"}, {"uk", "ukr"}, {"ur", "urd"},
    {"uz", "uzb"}, {"vi", "vie"}, {"yi", "yid"}, {"zh", "cmn"}, {"zu", "zul"},
};
// clang-format on

const Language* find_language(std::string_view code) {
    const std::string subtag = to_ascii_lower(primary_subtag(trim(code)));
    const auto found = std::ranges::find_if(kLanguages, [&](const Language& language) {
        return subtag == language.two_letters || subtag == language.three_letters;
    });
    return found != std::end(kLanguages) ? found : nullptr;
}

/// Null unless the identifier is sure, and of a language in the table.
const Language* identify(const std::string& text) {
    CLD2::Language likeliest[3];
    int percentages[3];
    int text_bytes = 0;
    bool is_reliable = false;
    const CLD2::Language language =
        CLD2::DetectLanguageSummary(text.c_str(), static_cast<int>(text.size()), /*is_plain_text=*/true, likeliest,
                                    percentages, &text_bytes, &is_reliable);
    // For a text in which it finds nothing, it answers English.
    if (!is_reliable || likeliest[0] == CLD2::UNKNOWN_LANGUAGE) return nullptr;
    switch (language) {
        // CLD2 has other codes for these than today's standard.
        case CLD2::HEBREW: return find_language("he");
        case CLD2::JAVANESE: return find_language("jv");
        case CLD2::NORWEGIAN: return find_language("nb");
        default: return find_language(CLD2::LanguageCode(language));
    }
}

/// The text with its Latin words blanked out, when most of its letters (by bytes, as the identifier counts them) are
/// Chinese, Japanese or Korean. The Latin words of such a sentence are names and terms ("GitHub", "Python") that the
/// identifier does not know, and they dilute its answer until it gives up on a sentence whose other words it knows.
std::optional<std::string> without_latin_words(std::string_view text) {
    std::string rest;
    std::size_t east_asian_bytes = 0;
    std::size_t latin_bytes = 0;
    bool in_latin_word = false;
    for (const char32_t character : to_utf32(text)) {
        const uc_script_t* script = is_alphabetic(character) ? uc_script(character) : nullptr;
        const std::string_view name = script != nullptr ? script->name : "";
        std::string encoded;
        append_utf8(encoded, character);
        if (name == "Latin") {
            latin_bytes += encoded.size();
            if (!in_latin_word) rest += ' ';
            in_latin_word = true;
            continue;
        }
        in_latin_word = false;
        if (name == "Han" || name == "Hiragana" || name == "Katakana" || name == "Hangul") {
            east_asian_bytes += encoded.size();
        }
        rest += encoded;
    }
    if (latin_bytes == 0 || east_asian_bytes <= latin_bytes) return std::nullopt;
    return rest;
}

}  // namespace

std::optional<std::string> OutputLanguageEvidence::language() const {
    if (kind == Kind::Unknown) return std::nullopt;
    return kind == Kind::TranslatedToEnglish ? "en" : code;
}

std::string OutputLanguageEvidence::debug_text() const {
    constexpr std::array kNames = {"UserSelected", "ModelConstrained",    "ModelDetected",
                                   "TextDetected", "TranslatedToEnglish", "Unknown"};
    const char* name = kNames[static_cast<std::size_t>(kind)];
    return kind < Kind::TranslatedToEnglish ? fmt::format("{}({})", name, quote(code)) : name;
}

std::string_view primary_subtag(std::string_view code) {
    return code.substr(0, code.find_first_of("-_"));
}

std::optional<std::string> detect_text_language(std::string_view text, std::span<const std::string> model_languages) {
    std::vector<const Language*> allowed;
    for (const std::string& code : model_languages) {
        if (const Language* language = find_language(code)) allowed.push_back(language);
    }
    if (!model_languages.empty() && allowed.empty()) return std::nullopt;
    // The identifier ranks its answers by how much of the text they cover, so only its first one can be the language
    // of the text, whatever the model allows.
    const std::string valid = to_valid_utf8(text);
    const Language* language = identify(valid);
    if (language == nullptr) {
        if (const auto rest = without_latin_words(valid)) language = identify(*rest);
    }
    if (language == nullptr || (!allowed.empty() && std::ranges::find(allowed, language) == allowed.end())) {
        return std::nullopt;
    }
    return std::string(language->two_letters);
}

}  // namespace quenlix
