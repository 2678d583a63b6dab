#pragma once

#include "vocalith_engines/onnx/session.h"

// A model's custom metadata as values. What cannot be read or parsed is a configuration error.

namespace vocalith_engines {

EngineResult<std::optional<std::string>> read_metadata_setting(const OnnxSession& session, const std::string& key);

EngineResult<std::optional<std::int32_t>> read_metadata_i32(const OnnxSession& session, const std::string& key,
                                                            std::optional<std::int32_t> fallback = std::nullopt);

/// Separated by commas.
EngineResult<std::optional<std::vector<float>>> read_metadata_floats(const OnnxSession& session,
                                                                     const std::string& key);

}  // namespace vocalith_engines
