#pragma once

// What whisper.cpp as released says of a run, to compare the library's runs with.

#include <cstdint>
#include <span>
#include <string>
#include <tuple>
#include <vector>

#include "backend.h"
#include "base/handle.h"
#include "model.h"
#include "support/places.h"
#include "support/results.h"
#include "vocalith_binding/run_result.h"

namespace quenlix::testing {

/// Lets a test call whisper.cpp itself: its processor module loaded, and its log quiet.
inline void use_whisper_cpp_directly() {
    whisper_log_set([](ggml_log_level, const char*, void*) {}, nullptr);
    must(vocalith::load_cpu_backend(bin_dir()));
}

/// The language that whisper.cpp's own detection finds: a run that only detects it, which ends before anything that
/// the library's patch of whisper.cpp changes.
inline std::string language_whisper_cpp_detects(const vocalith::Model& model, std::span<const float> samples) {
    const Handle<whisper_state, whisper_free_state> state(whisper_init_state(model.context()));
    auto params = whisper_full_default_params(WHISPER_SAMPLING_GREEDY);
    params.n_threads = model.pass_threads().count;
    params.detect_language = true;
    if (whisper_full_with_state(model.context(), state.get(), params, samples.data(), samples.size()) != 0) {
        return "(failed)";
    }
    return whisper_lang_str(whisper_full_lang_id_from_state(state.get()));
}

/// Two runs that write the same words at the same times give the same list.
inline std::vector<std::tuple<std::string, std::int64_t, std::int64_t>> timed_segments(
    const vocalith_binding::RunResult& result) {
    std::vector<std::tuple<std::string, std::int64_t, std::int64_t>> segments;
    for (const auto& segment : result.segments) {
        segments.emplace_back(segment.text, segment.time.start_ms, segment.time.end_ms);
    }
    return segments;
}

}  // namespace quenlix::testing
