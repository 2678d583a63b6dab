/*
 * Runs raw transcriptions through the whole clean-up and compares the final text. The steps
 * influence each other: the language, either given as evidence or detected from the text within
 * the model's languages, decides which fillers are removed and whether Chinese script is
 * converted. Settings add custom fillers, custom words and the target script. A fault in the
 * process gives back the raw text.
 */
#include "audio_toolkit/text/clean_up.h"

#include <gtest/gtest.h>

#include "support/captured_log.h"

namespace quenlix::testing {
namespace {

using Evidence = OutputLanguageEvidence;
using Texts = std::vector<std::string>;

Evidence selected(std::string code) {
    return {Evidence::Kind::UserSelected, std::move(code)};
}

// The defaults describe a user who chose English, with no custom words in the prompt. Tests of
// language detection pass empty evidence instead.
std::string clean(std::string text, const AppSettings& settings = {}, const Evidence& evidence = selected("en"),
                  const Texts& model_languages = {}) {
    return apply_text_post_processing(std::move(text), settings, false, evidence, model_languages);
}

TEST(CleanUp, RemovesFillersStuttersAndSpareWhiteSpace) {
    const std::pair<const char*, const char*> cases[] = {
        {"", ""},
        {" \n\u00A0", ""},
        {" one\r\n\ttwo ", "one two"},
        {"Um, so we start.", "So we start."},
        {"I said uh, hello", "I said hello"},
        {"Hello. Uh, this works", "Hello. This works"},
        {"Well… UHM «élan» Uh again", "Well… «Élan» again"},
        {"Uh, uh, um, ßo", "SSo"},
        {"Хм, да", "Да"},
        {"Hmmm uhé", "Hmmm uhé"},
        {"I think so, hmm.", "I think so,"},
        {"Wait hmm...", "Wait .."},
        {"No no no I I uh I had had it", "No I had had it"},
        {"go, go, go 1 1 1", "go, go, go 1 1 1"},
    };
    for (const auto& [raw, cleaned] : cases) EXPECT_EQ(clean(raw), cleaned);
}

TEST(CleanUp, LanguageChoosesTheExtraFillers) {
    const std::string text = "uh um ähm euh";
    EXPECT_EQ(clean(text, {}, {Evidence::Kind::TranslatedToEnglish}), "ähm euh");
    // "um" is an ordinary German word and survives there, while "uh" goes in every language tried
    // here. A region after the code is accepted, but the capital "DE" selects no extra fillers.
    EXPECT_EQ(clean(text, {}, selected("de_AT")), "um euh");
    EXPECT_EQ(clean(text, {}, selected("fr")), "um ähm");
    EXPECT_EQ(clean(text, {}, selected("DE")), "um ähm euh");

    const std::string english = "I think we should um go home before it rains";
    EXPECT_EQ(clean(english, {}, {}, {"de", "en"}), "I think we should go home before it rains");
    // The text is not recognised as the only language on offer, so "um" is left alone rather than
    // guessed at.
    EXPECT_EQ(clean(english, {}, {}, {"yue"}), english);
    EXPECT_EQ(clean("Wir treffen uns äh um acht Uhr", {}, {}), "Wir treffen uns um acht Uhr");
}

TEST(CleanUp, CustomFillersReplaceTheBuiltInOnes) {
    const auto with = [](Texts fillers) { return AppSettings{.custom_filler_words = std::move(fillers)}; };
    // Entries match whole words in any case and are taken literally: the dot in "a.b" does not
    // match "axb". The built-in "uh" stays.
    EXPECT_EQ(clean("uh, You know, a.b axb", with({"you know", "a.b"})), "uh, axb");
    // Blank and malformed entries match nothing, yet the list still displaces the built-in
    // fillers.
    EXPECT_EQ(clean("Hello, uh world.", with({"", " ", "\xFF"})), "Hello, uh world.");
    // Vowel signs belong to the word, so a lone consonant must not be cut out of a longer word
    // that begins with it.
    EXPECT_EQ(clean("तो किताब क तोता", with({"तो", "क"})), "किताब तोता");
    EXPECT_EQ(clean("uh well", {.filler_word_removal_enabled = false}), "uh well");
}

TEST(CleanUp, CustomWordsInThePromptAreNotCorrectedAgain) {
    const AppSettings settings{.custom_words = {"ChatGPT"}};
    EXPECT_EQ(clean("uh chat gpt", settings), "ChatGPT");
    // The true says that the prompt already contained the custom words. Fillers are still removed.
    EXPECT_EQ(apply_text_post_processing("uh chat gpt", settings, true, {}, {}), "chat gpt");
}

TEST(CleanUp, ConvertsOnlyTextKnownToBeChinese) {
    const AppSettings settings{.chinese_script = ChineseScript::Traditional};
    EXPECT_EQ(clean("谢谢", settings, selected("zh-CN")), "謝謝");
    EXPECT_EQ(clean("谢谢你", settings, {}, {"zh"}), "謝謝你");
    // Conversion would change the first character of this Japanese name. One character is not used
    // in Chinese, so the text is left alone even where Japanese is not among the model's
    // languages.
    EXPECT_EQ(clean("東京駅", {.chinese_script = ChineseScript::Simplified}, {}, {"zh", "en"}), "東京駅");
    EXPECT_EQ(clean("東京駅", {.chinese_script = ChineseScript::Simplified}, {}, {"zh", "ja"}), "東京駅");
    EXPECT_EQ(clean("我想用 GitHub 提交代码", settings, {}, {"zh", "ja"}), "我想用 GitHub 提交代碼");
    EXPECT_EQ(clean("谢谢", settings, selected("en")), "谢谢");
    EXPECT_EQ(clean("学校に行きます", settings, {}), "学校に行きます");
}

TEST(CleanUp, AFaultYieldsTheRawText) {
    const CapturedLog log;
    // The invalid byte makes the whole clean-up fall back: even the filler and the double space
    // remain.
    EXPECT_EQ(clean("uh  \xFF", {}, {}), "uh  \xFF");
    EXPECT_TRUE(log.contains("; using the raw transcription"));
}

}  // namespace
}  // namespace quenlix::testing
