#pragma once

#include <cstring>
#include <vector>

#include "base/file.h"
#include "support/places.h"
#include "support/results.h"
#include "vocalith_engines/engines.h"

// What tests/support/speech_models generates.

namespace vocalith_engines::testing {

using namespace quenlix::testing;

/// A built-in model's folder, or else an unusual or defective one.
inline fs::path fixture(std::string_view name) {
    const fs::path built_in = build_dir() / "fixtures" / "models" / name;
    return quenlix::path_exists(built_in) ? built_in : build_dir() / "fixtures" / "engines" / name;
}

inline std::vector<float> fixture_array(std::string_view name) {
    const std::string bytes = must(quenlix::read_file(fixture("arrays") / name));
    std::vector<float> values(bytes.size() / sizeof(float));
    std::memcpy(values.data(), bytes.data(), bytes.size());
    return values;
}

/// Almost three seconds of a person speaking.
inline std::vector<float> speech() {
    return fixture_array("speech");
}

inline std::vector<float> sound(std::size_t samples) {
    return std::vector<float>(samples, 0.5f);
}

template <typename Model>
Model load(std::string_view name) {
    return must(Model::load(fixture(name)));
}

/// The transcript, or the error's text.
inline std::string outcome(const EngineResult<TranscriptionResult>& result) {
    return result ? result->text : result.error().text();
}

template <typename T>
std::string error_text(const EngineResult<T>& result) {
    return result ? "(no error)" : result.error().text();
}

}  // namespace vocalith_engines::testing
