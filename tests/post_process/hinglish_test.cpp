#include "post_process/hinglish.h"

#include <gtest/gtest.h>

#include "post_process/hinglish_word.h"

namespace quenlix::testing {
namespace {

using Case = std::pair<const char*, const char*>;

TEST(Hinglish, SpellsWordsLetterByLetter) {
    const Case cases[] = {
        {"कमला", "kamla"},
        {"समझना", "samajhna"},
        {"सुबह", "subah"},
        {"राम", "raam"},
        {"काला", "kala"},
        {"पीना", "peena"},
        {"पानी", "pani"},
        {"फूल", "phool"},
        {"विकास", "vikas"},
        {"लड\u093Cका", "larka"},
        {"क\u093Cिला", "qila"},
        {"दुःख", "duhkh"},
        {"गांव", "gaanw"},
        {"किताबें", "kitabein"},
        {"दोस्तों", "doston"},
        {"आइए", "aaiye"},
        {"हिंदुस्तान", "hindustan"},
        {"क", "ka"},
        {"हं", "han"},
        {"नमः", "nam"},
        {"मिठाई", "mithayi"},
        {"आलू", "aalu"},
        {"ॐ", ""},
        {"ि", ""},
    };
    for (const auto& [run, word] : cases) EXPECT_EQ(transliterate_to_hinglish(run), word);
}

TEST(Hinglish, RewritesWholeTexts) {
    const Case cases[] = {
        {" plain , text. stays ", " plain , text. stays "},
        {"मैं ठीक हूँ।", "Main theek hoon."},
        {"चैट जीपीटी से पूछो", "ChatGPT se poocho"},
        {" hello , मैं ठीक हूँ ", "Hello, main theek hoon"},
        {"यह ठीक है. 5 बजे", "Ye theek hai. 5 baje"},
        {"क्या ?\nहाँ॥ १२३", "Kya?\nHaan. 123"},
        {"की-बोर्ड कीबोर्ड", "Ki-bord keyboard"},
        {"ए आईने", "AIne"},
        {"उसके लिए आई", "Uske liye aayi"},
        {"\u0958िला \u095Eोन ल\u095Cका", "Qila phone larka"},
        {"gmail.com पर भेजो", "Gmail.com par bhejo"},
    };
    for (const auto& [text, expected] : cases) EXPECT_EQ(apply_hinglish_transliteration(text), expected);
}

}  // namespace
}  // namespace quenlix::testing
