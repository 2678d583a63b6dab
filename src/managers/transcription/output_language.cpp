/*
 * Decides which language to ask a model for and how firmly the language of its text is known.
 * Codes are compared by primary subtag, so a regional choice can match a general entry. Evidence
 * is tried in order: a translation, the language given to the engine, a model with a single
 * language, and last a detected one.
 */
#include "managers/transcription/output_language.h"

#include <algorithm>

#include "managers/model/model_info.h"

namespace quenlix {
namespace {

using enum OutputLanguageEvidence::Kind;

/// The primary subtag, under the name that the speech models use for it.
std::string_view aliased_subtag(std::string_view code) {
    const std::string_view subtag = primary_subtag(code);
    if (subtag == "fil") return "tl";
    if (subtag == "nb") return "no";
    return subtag;
}

bool names_a_language(const std::optional<std::string>& code) {
    return code && !code->empty() && *code != kAutomaticLanguage;
}

}  // namespace

std::string resolve_language_for_model(const std::string& selected, const std::optional<ModelInfo>& model) {
    if (!model || model->supported_languages.empty()) return selected;
    const auto& languages = model->supported_languages;

    if (selected != kAutomaticLanguage) {
        // The plain subtag is tried first, so a choice of "nb" finds "nb" even if "no" is listed
        // before it. The aliased pass alone would stop at "no".
        for (const auto subtag : {primary_subtag, aliased_subtag}) {
            const auto match = std::ranges::find(languages, subtag(selected), subtag);
            if (match != languages.end()) return *match;
        }
    }

    // Without a match, detection is preferred, then English, then the first language listed.
    if (model->supports_language_detection) return std::string(kAutomaticLanguage);
    if (const auto english = std::ranges::find(languages, "en", primary_subtag); english != languages.end()) {
        return *english;
    }
    const std::string& first = languages.front();
    return first == "zh-Hans" || first == "zh-Hant" ? "zh" : first;
}

OutputLanguageEvidence output_language_evidence(std::string_view selected,
                                                const std::optional<std::string>& engine_language,
                                                std::span<const std::string> model_languages, bool translated) {
    if (translated) return {TranslatedToEnglish};
    if (names_a_language(engine_language)) {
        // A choice of "pt-BR" run as "pt" counts as the user's. A choice of "fr" that fell back to
        // "en" counts as the model's constraint.
        const bool chosen =
            selected != kAutomaticLanguage && aliased_subtag(selected) == aliased_subtag(*engine_language);
        return {chosen ? UserSelected : ModelConstrained, *engine_language};
    }
    if (model_languages.size() == 1) return {ModelConstrained, model_languages.front()};
    return {Unknown};
}

OutputLanguageEvidence upgrade_evidence_with_detected_language(OutputLanguageEvidence evidence,
                                                               const std::optional<std::string>& detected) {
    if (evidence.kind == Unknown && names_a_language(detected)) return {ModelDetected, *detected};
    return evidence;
}

}  // namespace quenlix
