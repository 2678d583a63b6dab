#pragma once

#include <string_view>

#include <nlohmann/json.hpp>

#include "vocalith_engines/error.h"

namespace vocalith_engines {

/// Not the application's JSON type: keeping members in their order is quadratic in the size of a vocabulary.
inline EngineResult<nlohmann::json> parse_model_json(std::string_view text) {
    try {
        return nlohmann::json::parse(text);
    } catch (const nlohmann::json::exception& error) {
        return config_error("{}", error.what());
    }
}

}  // namespace vocalith_engines
