#pragma once

#include <string>

namespace quenlix {

/// One run of Devanagari letters as it is commonly typed in Latin ones: a fixed spelling, or else letter by letter.
std::string transliterate_to_hinglish(const std::string& run);

}  // namespace quenlix
