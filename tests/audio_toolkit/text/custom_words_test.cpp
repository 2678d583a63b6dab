/*
 * Checks how heard words are replaced by the user's own spellings, and the two measures of
 * resemblance, edit distance and sound code. Each case gives the word list, the heard text and the
 * expected result, with a threshold where the default does not fit.
 */
#include "audio_toolkit/text/custom_words.h"

#include <vector>

#include <gtest/gtest.h>

#include "audio_toolkit/text/similarity.h"

namespace quenlix::testing {
namespace {

TEST(CustomWords, ReplacesWhatResemblesThem) {
    struct Case {
        std::vector<std::string> words;
        std::string heard;
        std::string corrected;
        double threshold = 0.18;
    };
    // Several heard words may form one entry, but a comma between them prevents it. The longer
    // "Visual Studio" beats "Studio", and on a tie the first entry wins. "Robert" is 2 edits in 6
    // letters from "Rupert", 0.33 and above the threshold, so only the equal sound lets it
    // through; a digit rules that out. At threshold 0 even a perfect match is not replaced.
    const Case cases[] = {
        {{"ChatGPT"}, "I use chat gpt\n daily", "I use ChatGPT daily"},
        {{"ChatGPT"}, "Chat GPT. CHAT GPT, («chat gbt»)", "ChatGPT. CHATGPT, («ChatGPT»)"},
        {{"ChatGPT"}, "chat, gpt", "chat, gpt"},
        {{"ChatGPT"}, "I use chat gpt — daily", "I use ChatGPT— daily"},
        {{"ChatGPT"}, "chat  gpt", "chat gpt", 0},
        {{"ChatGPT"}, "a ChatGPT and a chat gpt", "a ChatGPT and a ChatGPT"},
        {{"Studio", "Visual Studio"}, "visul studio", "Visual Studio"},
        {{"Rupert"}, "Robert", "Rupert"},
        {{"Rupert1"}, "Robert1", "Robert1"},
        {{"R&D"}, "r and d", "R&D"},
        {{"&"}, "And and", "& &"},
        {{"Müller", "", "!"}, "müller muller !", "müller muller !"},
        {{"Node.js", "NodeJS"}, "node js", "Node.js"},
        {{"NASA"}, "nasa, Nasa", "NASA, NASA"},
        {{"nasa"}, "NASA NASA,", "NASA Nasa,"},
        {{std::string(51, 'A')}, std::string(51, 'a'), std::string(51, 'a')},
    };
    for (const auto& [words, heard, corrected, threshold] : cases) {
        EXPECT_EQ(correct_custom_words(heard, words, threshold), corrected);
    }
}

TEST(Similarity, MeasuresEditsAndSound) {
    EXPECT_EQ(levenshtein_distance("kitten", "sitting"), 3);
    EXPECT_EQ(levenshtein_distance("flaw", "lawn"), 2);
    // The h does not separate s and c, so they share one 2. In "tymczak" the vowel does separate,
    // giving a second 2. The first letter does not absorb its neighbour: the f in "pfister" is
    // still coded.
    EXPECT_EQ(soundex("ashcraft"), "a261");
    EXPECT_EQ(soundex("tymczak"), "t522");
    EXPECT_EQ(soundex("pfister"), "p123");
    EXPECT_EQ(soundex("lee"), "l000");
}

}  // namespace
}  // namespace quenlix::testing
