#pragma once

#include <span>
#include <string>
#include <string_view>

namespace quenlix {

/// Replaces each run of up to three words that resembles a custom word by that word, keeping the punctuation around
/// the run and following the capitals of its first word. Joins the words with single spaces.
///
/// A run's score, which must be below `threshold`, is the share of its letters that differ, reduced when both sound
/// alike. Only words of ASCII letters and digits are compared.
std::string correct_custom_words(std::string_view text, std::span<const std::string> custom_words, double threshold);

}  // namespace quenlix
