#pragma once

#include <string>
#include <string_view>

namespace quenlix {

/// Writes every Devanagari word in Latin letters, then tidies the punctuation and the capitals of the whole text.
/// A text without Devanagari comes back as it is. Safe on any thread.
std::string apply_hinglish_transliteration(std::string_view text);

}  // namespace quenlix
