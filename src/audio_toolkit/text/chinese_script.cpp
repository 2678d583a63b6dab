/*
 * A language code is reduced to Mandarin, Cantonese or neither, and together with the wanted
 * script this picks one of four shared converters. Text that needs no conversion is returned
 * before any converter is touched.
 */
#include "audio_toolkit/text/chinese_script.h"

#include "audio_toolkit/text/chinese_converter.h"
#include "audio_toolkit/text/language.h"
#include "base/text.h"
#include "platform/system_info.h"

namespace quenlix {
namespace {

ChineseConverter& converter_for(ChineseLanguage language, ChineseScript script) {
    // Created at the first call and kept until the program ends. Constructing all four costs
    // little, since each loads its dictionaries only when it first converts.
    static const fs::path folder = platform::executable_path().value_or(fs::path()).parent_path() / "resources/opencc";
    static ChineseConverter from_taiwan(folder / "tw2sp.json");
    static ChineseConverter from_hong_kong(folder / "hk2s.json");
    static ChineseConverter to_taiwan(folder / "s2tw.json");
    static ChineseConverter to_hong_kong(folder / "s2hk.json");

    const bool is_mandarin = language == ChineseLanguage::Mandarin;
    // Anything but Mandarin gets the Hong Kong pair, so the caller must have sorted out `Other`.
    if (script == ChineseScript::Simplified) return is_mandarin ? from_taiwan : from_hong_kong;
    return is_mandarin ? to_taiwan : to_hong_kong;
}

}  // namespace

ChineseLanguage classify_chinese_language(std::string_view code) {
    const std::string subtag = to_ascii_lower(primary_subtag(code));
    if (subtag == "zh") return ChineseLanguage::Mandarin;
    return subtag == "yue" ? ChineseLanguage::Cantonese : ChineseLanguage::Other;
}

std::string convert_chinese_script(std::string_view text, ChineseLanguage language, ChineseScript script) {
    if (script == ChineseScript::AsTranscribed || language == ChineseLanguage::Other) return std::string(text);
    return converter_for(language, script).convert(text);
}

}  // namespace quenlix
