#pragma once

#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "base/regex.h"

namespace quenlix {

/// The fillers that are no word in any language, and those of the given one ("um" is a word in German).
std::vector<std::string> built_in_filler_words(std::string_view language);

/// For each word that is not blank, a pattern for the whole word in any case, with a comma or full stop after it.
std::vector<Regex> filler_patterns(std::span<const std::string> words);

/// Drops the matches of each pattern in turn. A filler that began a sentence hands its capital on to the next word.
/// Fails on malformed UTF-8.
Result<std::string> remove_filler_words(std::string text, std::span<const Regex> patterns);

/// Keeps one of three or more equal words in a row, and joins the words with single spaces.
std::string collapse_stutters(std::string_view text);

}  // namespace quenlix
