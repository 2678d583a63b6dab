#include "support/live_text.h"

#include <algorithm>
#include <numeric>
#include <vector>

#include "base/text.h"

namespace quenlix::testing {
namespace {

using Words = std::vector<std::string>;

/// Any character but a letter or a digit parts words, so that "ill-disposed" is "ill disposed".
Words words_of(std::string_view text) {
    Words words(1);
    for (const char32_t character : to_utf32(to_lower(text))) {
        if (is_alphanumeric(character)) {
            append_utf8(words.back(), character);
        } else if (!words.back().empty()) {
            words.emplace_back();
        }
    }
    if (words.back().empty()) words.pop_back();
    return words;
}

/// The fewest words to insert, drop or change in `live` to make any start of `final_words`.
std::size_t distance_to_closest_start(const Words& live, const Words& final_words) {
    // One row for each word of `live`: the distance to each start of the final text.
    std::vector<std::size_t> row(final_words.size() + 1);
    std::iota(row.begin(), row.end(), 0);
    for (std::size_t index = 0; index < live.size(); ++index) {
        std::vector<std::size_t> next(row.size());
        next[0] = index + 1;
        for (std::size_t end = 1; end < row.size(); ++end) {
            const std::size_t changed = row[end - 1] + (live[index] == final_words[end - 1] ? 0 : 1);
            next[end] = std::min({changed, row[end] + 1, next[end - 1] + 1});
        }
        row = std::move(next);
    }
    return std::ranges::min(row);
}

/// The phrases of one to four words that `words` holds three times or more in a row.
std::vector<Words> repeated_phrases(const Words& words) {
    std::vector<Words> phrases;
    for (std::size_t length = 1; length <= 4; ++length) {
        for (std::size_t start = 0; start + 3 * length <= words.size(); ++start) {
            const auto at = [&](std::size_t offset) { return words.begin() + start + offset; };
            if (std::equal(at(0), at(length), at(length)) && std::equal(at(0), at(length), at(2 * length))) {
                phrases.emplace_back(at(0), at(length));
            }
        }
    }
    return phrases;
}

bool holds_thrice_in_a_row(const Words& words, const Words& phrase) {
    return std::ranges::count(repeated_phrases(words), phrase) > 0;
}

}  // namespace

LiveTextFigures measure_live_texts(std::span<const std::string> live_texts, std::string_view final_text) {
    const Words final_words = words_of(final_text);
    LiveTextFigures figures;
    std::size_t words = 0;
    std::size_t wrong = 0;
    for (const std::string& text : live_texts) {
        const Words live = words_of(text);
        words += live.size();
        wrong += distance_to_closest_start(live, final_words);
        const auto loops = repeated_phrases(live);
        if (std::ranges::any_of(loops,
                                [&](const Words& phrase) { return !holds_thrice_in_a_row(final_words, phrase); })) {
            ++figures.loops;
        }
    }
    figures.wrong_share = words == 0 ? 0 : static_cast<double>(wrong) / static_cast<double>(words);
    return figures;
}

}  // namespace quenlix::testing
