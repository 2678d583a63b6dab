/*
 * Converts both parts of a preview event to the chosen Chinese script. The language comes from the
 * evidence given at construction or, where that names none, is detected from the text as it grows.
 */
#include "managers/transcription/preview_script.h"

#include "base/text.h"

namespace quenlix {
namespace {

constexpr std::size_t kFewestCharactersToDetect = 6;

}  // namespace

PreviewScript::PreviewScript(ChineseScript script, const OutputLanguageEvidence& evidence,
                             std::vector<std::string> model_languages)
    : script_(script),
      model_languages_(std::move(model_languages)),
      is_language_unknown_(!evidence.language()),
      language_(classify_chinese_language(evidence.language().value_or(""))) {}

StreamTextEvent PreviewScript::convert(StreamTextEvent text) {
    if (script_ == ChineseScript::AsTranscribed) return text;
    // Detection runs again on every long enough event until it finds Chinese; after that language_
    // is no longer Other and stays as it is.
    if (is_language_unknown_ && language_ == ChineseLanguage::Other) {
        const std::string whole = text.committed + text.tentative;
        // Counts code points, not bytes: five Chinese characters take 15 bytes in UTF-8 but still
        // pass through unconverted.
        if (to_utf32(whole).size() < kFewestCharactersToDetect) return text;
        language_ = classify_chinese_language(detect_text_language(whole, model_languages_).value_or(""));
    }
    return {convert_chinese_script(text.committed, language_, script_),
            convert_chinese_script(text.tentative, language_, script_)};
}

}  // namespace quenlix
