#pragma once

#include <string_view>

// What a preview shows of its text. Words are told apart by their letters and digits alone.

namespace vocalith {

/// The text up to the end of the first phrase that it says three times in a row; the whole text where there is none.
std::string_view cut_at_repetition(std::string_view text);

/// The start of `text` that is word for word the start of `earlier` too. A word that the next pass hears otherwise
/// was a guess, at a word cut short by the end of the audio or from too little audio to tell.
std::string_view agreed_start(std::string_view earlier, std::string_view text);

}  // namespace vocalith
