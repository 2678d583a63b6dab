#pragma once

#include <string>
#include <string_view>

#include "settings/enumerations.h"

namespace quenlix {

enum class ChineseLanguage { Mandarin, Cantonese, Other };

ChineseLanguage classify_chinese_language(std::string_view code);

/// The text in the given script. It stays as it is for `Other`, for `AsTranscribed`, and when the dictionaries that
/// ship with the program cannot be loaded, which is tried once, at first need. Safe on any thread.
std::string convert_chinese_script(std::string_view text, ChineseLanguage language, ChineseScript script);

}  // namespace quenlix
