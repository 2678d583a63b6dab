/*
 * Text is examined one decoded character at a time, while positions are counted in bytes.
 */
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
        // Taken before the character is popped, so it marks its start: "(a" gives 1.
        const std::size_t offset = text.size() - rest.size();
        if (is_alphanumeric(pop_front_character(rest))) return offset;
    }
    return text.size();
}

}  // namespace quenlix
