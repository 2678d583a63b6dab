/*
 * Measures how far two words differ in spelling, and reduces a word to a four-character code of
 * its sound.
 */
#include "audio_toolkit/text/similarity.h"

#include <algorithm>
#include <numeric>
#include <utility>
#include <vector>

namespace quenlix {

std::size_t levenshtein_distance(std::string_view left, std::string_view right) {
    std::vector<std::size_t> row(right.size() + 1);
    std::iota(row.begin(), row.end(), 0);
    for (const char byte : left) {
        // One row of the edit table is enough: it holds the distances for the bytes of `left` read
        // so far, and `diagonal` saves the value from the previous row that is about to be
        // overwritten.
        std::size_t diagonal = row[0]++;
        for (std::size_t column = 1; column < row.size(); ++column) {
            const std::size_t replaced = diagonal + (byte == right[column - 1] ? 0 : 1);
            diagonal = std::exchange(row[column], std::min({replaced, row[column] + 1, row[column - 1] + 1}));
        }
    }
    return row.back();
}

std::string soundex(std::string_view letters) {
    // A vowel ("0") keeps equal codes apart; "h" and "w" ("-") do not.
    //                                   abcdefghijklmnopqrstuvwxyz
    constexpr std::string_view kCodes = "0123012-02245501262301-202";
    std::string sound(letters.substr(0, 1));
    char previous = '0';
    for (const char letter : letters.substr(sound.size())) {
        const char code = kCodes[letter - 'a'];
        // The previous code survives an "h" or "w", so the "s" and "c" of "ashcraft" count once
        // and give "a261".
        if (code == '-') continue;
        if (code != previous && code != '0') sound += code;
        previous = code;
    }
    // Cuts long codes and pads short ones, so an empty word gives "0000".
    sound.resize(4, '0');
    return sound;
}

}  // namespace quenlix
