#pragma once

#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace quenlix {

/// How the language of a transcript is known.
struct OutputLanguageEvidence {
    enum class Kind { UserSelected, ModelConstrained, ModelDetected, TextDetected, TranslatedToEnglish, Unknown };

    Kind kind = Kind::Unknown;
    /// For the first four kinds, spelled as the engine or the model spells it.
    std::string code;

    /// The language of the text: the code, "en" after a translation, or none.
    std::optional<std::string> language() const;

    /// For the log: `UserSelected("en")`, `Unknown`.
    std::string debug_text() const;

    bool operator==(const OutputLanguageEvidence&) const = default;
};

/// What stands before the first "-" or "_" of a language code.
std::string_view primary_subtag(std::string_view code);

/// The two-letter code of the language that the text is reliably in, if that is one of the model's languages or the
/// model lists none. Safe on any thread.
std::optional<std::string> detect_text_language(std::string_view text, std::span<const std::string> model_languages);

}  // namespace quenlix
