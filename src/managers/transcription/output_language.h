#pragma once

#include <optional>
#include <span>
#include <string>

#include "audio_toolkit/text/language.h"

namespace quenlix {

struct ModelInfo;

inline constexpr std::string_view kAutomaticLanguage = "auto";

/// The language to ask the model for: its own spelling of the user's choice if it has one, else the best it can do.
std::string resolve_language_for_model(const std::string& selected, const std::optional<ModelInfo>& model);

/// `engine_language` is the one that the engine was actually given.
OutputLanguageEvidence output_language_evidence(std::string_view selected,
                                                const std::optional<std::string>& engine_language,
                                                std::span<const std::string> model_languages, bool translated);

/// What the engine detected counts only when nothing else is known.
OutputLanguageEvidence upgrade_evidence_with_detected_language(OutputLanguageEvidence evidence,
                                                               const std::optional<std::string>& detected);

}  // namespace quenlix
