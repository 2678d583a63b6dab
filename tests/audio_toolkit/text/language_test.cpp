/*
 * Checks language detection, conversion between Chinese scripts, and what happens when the
 * conversion data cannot be loaded. Detection answers with a code or with nothing, and the model's
 * languages restrict the answers it may give. Conversion first classifies a language code, because
 * the code decides which regional standard applies. The last test builds damaged data in a
 * temporary folder and captures the log.
 */
#include "audio_toolkit/text/language.h"

#include <gtest/gtest.h>

#include "audio_toolkit/text/chinese_converter.h"
#include "audio_toolkit/text/chinese_script.h"
#include "base/text.h"
#include "support/captured_log.h"
#include "support/places.h"

namespace quenlix::testing {
namespace {

TEST(TextLanguage, IsIdentifiedWithinTheModelsLanguages) {
    struct Case {
        const char* text;
        std::vector<std::string> model_languages;
        const char* expected;
    };
    const char* const norwegian = "Jeg vet ikke hva jeg skal gjøre i kveld, men det ordner seg";
    // An empty language list leaves the choice open; otherwise an answer outside the list becomes
    // none instead of the nearest permitted language. Listed codes are trimmed, lowered and freed
    // of their region, so " FR-ca " permits "fr", and so does the three-letter "fra". Short or
    // wordless text gives none. Chinese with a few Latin words remains Chinese, but an English
    // sentence with one Chinese name does not become so.
    const Case cases[] = {
        {"", {}, "none"},
        {"12 34", {}, "none"},
        {"um acht", {}, "none"},
        {"Je ne sais pas ce que nous allons faire demain", {"en", " FR-ca "}, "fr"},
        {"Je ne sais pas ce que nous allons faire demain", {"fra"}, "fr"},
        {"Je ne sais pas ce que nous allons faire demain", {"en", "de"}, "none"},
        {norwegian, {"nb"}, "nb"},
        {norwegian, {"no"}, "none"},
        {"אני לא יודע מה לעשות הערב אבל זה יסתדר", {}, "he"},
        {"من نمی دانم امشب چه کار کنم ولی همه چیز درست می شود", {}, "none"},
        {"Gallia est omnis divisa in partes tres quarum unam incolunt", {}, "la"},
        {"這個軟體很好用", {}, "zh"},
        {"我們今天晚上去哪裡吃飯比較好呢", {"en", "zh-TW"}, "zh"},
        {"谢谢你们的帮助", {"yue"}, "none"},
        {"我想用 GitHub 提交代码", {}, "zh"},
        {"我想用 GitHub 提交代码", {"zh", "en", "ja", "ko", "yue"}, "zh"},
        {"请用 Python 写一个 script", {}, "zh"},
        {"I want to use 微信 today", {}, "none"},
        {"東京駅", {"zh", "en"}, "none"},
        {"東京駅", {"ja", "zh"}, "ja"},
        {"今日はいい天気ですね", {}, "ja"},
        {"今日はいい天気ですね", {"zh"}, "none"},
    };
    for (const auto& [text, model_languages, expected] : cases) {
        EXPECT_EQ(detect_text_language(text, model_languages).value_or("none"), expected) << text;
    }
}

TEST(ChineseScript, FollowsTheStandardOfTheLanguage) {
    using enum ChineseScript;
    const auto convert = [](const char* text, const char* code, ChineseScript script) {
        return convert_chinese_script(text, classify_chinese_language(code), script);
    };
    // From the Taiwanese standard the word itself is replaced, not just its characters; the
    // Cantonese code changes characters only. Case and separator in the code do not matter.
    EXPECT_EQ(convert("這個軟體", "ZH_tw", Simplified), "这个软件");
    EXPECT_EQ(convert("這個軟體", "yue", Simplified), "这个软体");
    EXPECT_EQ(convert("里面 ok", "zh", Traditional), "裡面 ok");
    // Hong Kong and general Traditional use different characters for the same word, so the region
    // must survive classification.
    EXPECT_EQ(convert("里面 ok", "yue-HK", Traditional), "裏面 ok");
    EXPECT_EQ(convert("里面", "zh", AsTranscribed), "里面");
    // A code that is not classified as Chinese leaves the text alone, even with a target script
    // set.
    EXPECT_EQ(convert("里面", "cmn", Traditional), "里面");
}

TEST(ChineseScript, BrokenDataKeepsTheTextAndIsReportedOnce) {
    const TemporaryFolder folder;
    folder.write("bad.ocd2", "no dictionary");
    folder.write("garbage.json", "{");
    // Valid JSON that names a broken dictionary, so loading fails one step later than with the
    // garbage file. The file missing.json is deliberately not written.
    folder.write("bad.json", R"({"segmentation": {"type": "mmseg", "dict": {"type": "ocd2", "file": "bad.ocd2"}}})");
    for (const char* name : {"missing.json", "garbage.json", "bad.json"}) {
        // A new capture for each file keeps the messages of one converter apart from those of the
        // next.
        const CapturedLog log;
        ChineseConverter converter(folder / name);
        EXPECT_EQ(converter.convert("里面"), "里面");
        EXPECT_EQ(converter.convert("里面"), "里面");
        EXPECT_TRUE(log.text().starts_with("Failed to initialize OpenCC converter: "));
        // One line ending in a newline splits into two pieces, the second empty. A message from
        // the second call would add a third.
        EXPECT_EQ(split(log.text(), '\n').size(), 2) << log.text();
    }
}

}  // namespace
}  // namespace quenlix::testing
