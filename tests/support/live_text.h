#pragma once

#include <span>
#include <string>
#include <string_view>

namespace quenlix::testing {

/// How well the live texts of one dictation foretold its final text.
struct LiveTextFigures {
    /// Of all the words of the live texts, those that differ from the start of the final text that each comes closest
    /// to, counted as an edit distance in words.
    double wrong_share = 0;
    /// The live texts with a phrase of one to four words three times or more in a row that the final text lacks.
    int loops = 0;
};

/// Words are compared without case or punctuation.
LiveTextFigures measure_live_texts(std::span<const std::string> live_texts, std::string_view final_text);

}  // namespace quenlix::testing
