#pragma once

#include <string>
#include <string_view>

namespace quenlix {

/// How many bytes must be inserted, deleted or replaced to turn one text into the other.
std::size_t levenshtein_distance(std::string_view left, std::string_view right);

/// The sound of a word of lower-case ASCII letters: "robert" and "rupert" give "r163".
std::string soundex(std::string_view letters);

}  // namespace quenlix
