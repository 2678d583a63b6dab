/*
 * Reads optional settings from a session's metadata and turns them into typed values. The typed
 * readers go through `read_metadata_setting`, so a failed read becomes a configuration error
 * naming the key, while an absent key is no error.
 */
#include "vocalith_engines/onnx/metadata.h"

#include "vocalith_engines/numbers.h"

namespace vocalith_engines {

EngineResult<std::optional<std::string>> read_metadata_setting(const OnnxSession& session, const std::string& key) {
    auto text = read_metadata_text(session, key);
    if (!text) return config_error("failed to read metadata '{}': {}", key, text.error());
    return text;
}

EngineResult<std::optional<std::int32_t>> read_metadata_i32(const OnnxSession& session, const std::string& key,
                                                            std::optional<std::int32_t> fallback) {
    ASSIGN_OR_RETURN(const auto text, read_metadata_setting(session, key));
    // The fallback stands in for an absent key only; text that is present but does not parse is
    // still an error.
    if (!text) return fallback;
    const auto number = parse_decimal<std::int32_t>(*text);
    if (!number) return config_error("failed to parse '{}': {}", key, number.error());
    return *number;
}

EngineResult<std::optional<std::vector<float>>> read_metadata_floats(const OnnxSession& session,
                                                                     const std::string& key) {
    ASSIGN_OR_RETURN(const auto text, read_metadata_setting(session, key));
    if (!text) return std::nullopt;
    std::vector<float> numbers;
    // Pieces are trimmed, so "0.5, 1" gives 0.5 and 1. One bad piece fails the whole list.
    for (const std::string_view piece : quenlix::split(*text, ',')) {
        const auto number = parse_float(quenlix::trim(piece));
        if (!number) return config_error("failed to parse floats in '{}': {}", key, number.error());
        numbers.push_back(*number);
    }
    return numbers;
}

}  // namespace vocalith_engines
