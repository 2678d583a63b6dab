#include "audio_toolkit/text/characters.h"

#include <unictype.h>

#include "base/text.h"

namespace quenlix {

bool is_uppercase(char32_t character) {
    return uc_is_property_uppercase(character);
}

bool starts_with_uppercase(std::string_view text) {
    return !text.empty() && is_uppercase(pop_front_character(text));
}

std::size_t find_alphanumeric(std::string_view text) {
    for (std::string_view rest = text; !rest.empty();) {
        const std::size_t offset = text.size() - rest.size();
        if (is_alphanumeric(pop_front_character(rest))) return offset;
    }
    return text.size();
}

bool is_mostly_han(std::string_view text) {
    // A Chinese character says about as much as three letters.
    constexpr std::size_t kLettersPerCharacter = 3;
    std::size_t characters = 0;
    std::size_t letters = 0;
    for (const char32_t character : to_utf32(text)) {
        const uc_script_t* script = is_alphabetic(character) ? uc_script(character) : nullptr;
        if (script == nullptr) continue;
        const std::string_view name = script->name;
        if (name == "Hiragana" || name == "Katakana" || name == "Hangul") return false;
        ++(name == "Han" ? characters : letters);
    }
    return characters * kLettersPerCharacter > letters;
}

}  // namespace quenlix
