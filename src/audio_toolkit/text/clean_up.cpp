/*
 * Runs a raw transcript through script conversion, custom words, filler removal and stutter
 * collapsing, each step working on the text that the step before it left. The language is settled
 * first, since both the choice of script and the built-in fillers depend on it. A failed Result
 * and an exception both come out of the inner function as a failed Result, which the public
 * function logs before it falls back to the text it was given.
 */
#include "audio_toolkit/text/clean_up.h"

#include "audio_toolkit/text/chinese_script.h"
#include "audio_toolkit/text/custom_words.h"
#include "audio_toolkit/text/disfluencies.h"
#include "base/log.h"

namespace quenlix {
namespace {

constexpr Logger kLog{"quenlix_lib::managers::transcription"};

/// Empty when the language is unknown or no step depends on it.
std::string working_language(std::string_view text, const AppSettings& settings, const OutputLanguageEvidence& evidence,
                             std::span<const std::string> model_languages) {
    // Evidence outranks detection, which therefore runs only for the kind `Unknown`.
    if (auto known = evidence.language()) return *known;

    // A custom list that is set but empty still replaces the built-in fillers, so it needs no
    // language.
    const bool uses_built_in_fillers = settings.filler_word_removal_enabled && !settings.custom_filler_words;
    if (settings.chinese_script == ChineseScript::AsTranscribed && !uses_built_in_fillers) return {};
    const auto detected = detect_text_language(text, model_languages);
    if (detected) kLog.debug("Text-based language detection resolved '{}'", *detected);
    return detected.value_or("");
}

// The function-level try also covers exceptions from the language detection and from the string
// work between the steps.
Result<std::string> clean_up(std::string_view raw, const AppSettings& settings, bool custom_words_in_prompt,
                             const OutputLanguageEvidence& evidence, std::span<const std::string> model_languages) try {
    const std::string language = working_language(raw, settings, evidence, model_languages);
    std::string text = convert_chinese_script(raw, classify_chinese_language(language), settings.chinese_script);
    if (!settings.custom_words.empty() && !custom_words_in_prompt) {
        text = correct_custom_words(text, settings.custom_words, settings.word_correction_threshold);
    }
    if (settings.filler_word_removal_enabled) {
        const auto fillers = settings.custom_filler_words.value_or(built_in_filler_words(language));
        ASSIGN_OR_RETURN(text, remove_filler_words(std::move(text), filler_patterns(fillers)));
    }
    // This also leaves single spaces between the words and none around them.
    return collapse_stutters(text);
} catch (const std::exception& error) {
    return fail("{}", error.what());
} catch (...) {
    return fail("unknown panic");
}

}  // namespace

std::string apply_text_post_processing(std::string text, const AppSettings& settings, bool custom_words_in_prompt,
                                       const OutputLanguageEvidence& evidence,
                                       std::span<const std::string> model_languages) {
    // The text goes in as a view and is not moved from, so it is still whole when the fallback
    // returns it.
    auto cleaned = clean_up(text, settings, custom_words_in_prompt, evidence, model_languages);
    if (cleaned) return std::move(*cleaned);
    kLog.error("Optional transcription text post-processing panicked: {}; using the raw transcription",
               cleaned.error());
    return text;
}

}  // namespace quenlix
