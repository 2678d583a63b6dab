#pragma once

#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace vocalith {

/// Each word keeps the space before it and the punctuation after it, so that joining them gives the text again.
using Words = std::vector<std::string>;

/// In scripts that are written without spaces, every character counts as a word.
Words split_words(std::string_view text);

std::string join_words(std::span<const std::string> words);

/// How many of the first words of `heard` stand for `known`, an earlier version of the same speech that may differ in
/// case, in punctuation and in a few words.
std::size_t count_known_words(const Words& known, const Words& heard);

}  // namespace vocalith
