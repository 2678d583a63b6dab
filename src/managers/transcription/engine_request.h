#pragma once

#include <optional>
#include <span>
#include <string>
#include <vector>

#include "settings/app_settings.h"

namespace quenlix {

/// What every kind of engine is given for one recording.
struct EngineInput {
    std::span<const float> samples;
    const AppSettings& settings;
    /// The selected language, resolved for the model.
    std::string language;
};

/// An engine's raw text, and what is known about how it came to be.
struct EngineOutput {
    std::string text;
    /// The language that the engine was actually given.
    std::optional<std::string> language;
    bool translated = false;
    std::optional<std::string> detected_language;
    bool custom_words_in_prompt = false;
    /// From an engine that knows its languages better than the registry does.
    std::optional<std::vector<std::string>> model_languages;
};

}  // namespace quenlix
