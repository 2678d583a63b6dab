#pragma once

#include <span>
#include <string>

#include "audio_toolkit/text/language.h"
#include "settings/app_settings.h"

namespace quenlix {

/// Cleans a raw transcript: Chinese script, custom words, filler words, stutters and white space, in this order.
/// `custom_words_in_prompt` says that the engine was already given the custom words, so they are not corrected again.
/// A fault in any step yields the raw text. Safe on any thread.
std::string apply_text_post_processing(std::string text, const AppSettings& settings, bool custom_words_in_prompt,
                                       const OutputLanguageEvidence& evidence,
                                       std::span<const std::string> model_languages);

}  // namespace quenlix
