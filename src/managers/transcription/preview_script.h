#pragma once

#include <string>
#include <vector>

#include "audio_toolkit/text/chinese_script.h"
#include "audio_toolkit/text/language.h"
#include "managers/transcription/transcription_events.h"

namespace quenlix {

/// Shows a live preview in the Chinese script that its final text will have.
class PreviewScript {
public:
    PreviewScript(ChineseScript script, const OutputLanguageEvidence& evidence,
                  std::vector<std::string> model_languages);

    /// Where the language is unknown, the text itself is examined until it turns out to be Chinese.
    StreamTextEvent convert(StreamTextEvent text);

private:
    const ChineseScript script_;
    const std::vector<std::string> model_languages_;
    const bool is_language_unknown_;
    ChineseLanguage language_;
};

}  // namespace quenlix
