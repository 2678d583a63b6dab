/*
 * Derives the language and capability fields of a model and encodes its source as JSON. Each list
 * of languages set here is normalised first, and the flag that offers a choice follows from the
 * result.
 */
#include "managers/model/model_info.h"

#include <algorithm>

#include "base/json_encode.h"

namespace quenlix {
namespace {

/// Folds the two Chinese scripts into "zh" and drops repeated codes.
std::vector<std::string> normalize_model_languages(std::vector<std::string> codes) {
    std::vector<std::string> kept;
    for (std::string& code : codes) {
        // The codes "zh-Hans", "en", "zh-Hant" become "zh", "en": the first occurrence sets the
        // order.
        if (code == "zh-Hans" || code == "zh-Hant") code = "zh";
        if (std::ranges::find(kept, code) == kept.end()) kept.push_back(std::move(code));
    }
    return kept;
}

}  // namespace

void ModelInfo::set_languages(std::vector<std::string> codes) {
    supported_languages = normalize_model_languages(std::move(codes));
    // Counted after folding, so a model with only the two Chinese scripts offers no choice.
    supports_language_selection = supported_languages.size() > 1;
}

void ModelInfo::set_capabilities(const CatalogCaps& capabilities, std::vector<std::string> languages) {
    supports_streaming = capabilities.streaming;
    supports_translation = capabilities.translate;
    supports_language_detection = capabilities.lang_detect;
    if (!languages.empty()) set_languages(std::move(languages));
}

// The keys and the plain "Local" must match the TypeScript text in the description of ModelSource,
// which is written by hand.
Json encode_custom(const ModelSource& source) {
    if (const auto* address = std::get_if<UrlSource>(&source)) {
        return {{"Url", {{"url", address->url}, {"sha256", encode_json(address->sha256)}}}};
    }
    if (const auto* repository = std::get_if<HuggingFaceSource>(&source)) {
        return {{"HuggingFace", {{"repo_id", repository->repo_id}, {"revision", repository->revision}}}};
    }
    return "Local";
}

}  // namespace quenlix
