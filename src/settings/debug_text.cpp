/*
 * Renders settings as one line by walking their compile-time descriptions, so a newly described
 * field appears without a change here. One recursive template chooses the form by type. Secrets
 * are withheld in two places: addresses are cut before rendering, API keys during it.
 */
#include "settings/debug_text.h"

#include <fmt/format.h>

#include "base/json_encode.h"
#include "base/text.h"
#include "base/url.h"
#include "settings/logging.h"

namespace quenlix {
namespace {

/// An enumerator as the code spells it.
template <DescribedEnum Enum>
std::string identifier_of(Enum value) {
    if constexpr (std::same_as<Enum, OrtAcceleratorSetting>) {
        // Spelled out because the rule below raises only the first letter of each part.
        if (value == Enum::DirectMl) return "DirectMl";
    }
    std::string identifier;
    // For example, `ctrl_shift_v` gives `CtrlShiftV`.
    for (const auto word : split(name_of(value), '_')) identifier += to_upper(word.substr(0, 1)).append(word.substr(1));
    return identifier;
}

// The test for text has to precede the last branch, which would render a string as a list of its
// characters.
template <typename T>
std::string render(const T& value) {
    std::vector<std::string> parts;
    if constexpr (std::same_as<T, std::string>) {
        return quote(value);
    } else if constexpr (std::is_arithmetic_v<T>) {
        return to_json_text(encode_json(value));
    } else if constexpr (DescribedEnum<T>) {
        return identifier_of(value);
    } else if constexpr (OptionalValue<T>) {
        return value ? fmt::format("Some({})", render(*value)) : "None";
    } else if constexpr (DescribedRecord<T>) {
        for_each_field<T>(
            [&](const auto& field) { parts.push_back(std::string(field.name) + ": " + render(value.*field.member)); });
        return fmt::format("{} {{ {} }}", kDescription<T>.name, fmt::join(parts, ", "));
    } else if constexpr (TextKeyedMap<T>) {
        for (const auto& [key, entry] : value) {
            // An empty key is shown as `""`, so the log tells an unset key from a hidden one.
            const bool hidden = std::same_as<T, SecretMap> && entry != typename T::mapped_type();
            parts.push_back(quote(key) + ": " + (hidden ? quote(kRedactedSecret) : render(entry)));
        }
        return fmt::format("{{{}}}", fmt::join(parts, ", "));
    } else {
        for (const auto& element : value) parts.push_back(render(element));
        return fmt::format("[{}]", fmt::join(parts, ", "));
    }
}

}  // namespace

std::string debug_text(AppSettings settings) {
    // `settings` is a copy, so the caller's addresses stay whole.
    for (auto& provider : settings.post_process_providers) provider.base_url = url_for_log(provider.base_url);
    return render(settings);
}

std::string debug_text(PasteMethod method) {
    return identifier_of(method);
}

void log_loaded_settings(const AppSettings& settings) {
    kSettingsLog.debug("Loaded settings: {}", debug_text(settings));
}

}  // namespace quenlix
