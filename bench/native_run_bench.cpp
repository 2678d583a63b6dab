// What the native library and its binding add to a run of whisper.cpp.

#include <algorithm>
#include <array>
#include <optional>

#include <ggml-backend.h>
#include <whisper.h>

#include "base/handle.h"
#include "base/text.h"
#include "support/compare.h"
#include "support/library_params.h"
#include "support/results.h"
#include "support/speech.h"
#include "support/trained_weights.h"
#include "support/vocalith/miniature_whisper.h"
#include "vocalith_binding/logging.h"
#include "vocalith_binding/session.h"

using namespace quenlix;
using namespace quenlix::testing;
using namespace vocalith_binding;

namespace {

using WhisperContext = Handle<whisper_context, whisper_free>;

WhisperContext load_directly(const fs::path& model) {
    return WhisperContext(whisper_init_from_file_with_params(to_utf8(model).c_str(), whisper_context_default_params()));
}

// Joins the segments that the last `whisper_full` left in `context`, so it must be read before the
// next run there replaces them. A run without segments gives an empty text.
std::string direct_text(whisper_context* context) {
    std::string text;
    for (int segment = 0; segment < whisper_full_n_segments(context); ++segment) {
        text += whisper_full_get_segment_text(context, segment);
    }
    return std::string(trim(text));
}

/// False when a run failed or the two wrote different texts.
bool compare_runs(const bench::Comparison& comparison, const fs::path& model, const std::vector<float>& samples,
                  int rounds) {
    auto session = must(NativeSession::create(must(NativeModel::load(model))));
    const WhisperContext direct = load_directly(model);
    // Needs the loaded model, as its number of attention heads limits the threads.
    const auto params = bench::library_params(direct.get());

    std::string text;
    bool is_right = true;
    // Each round overwrites `text`, so the texts compared below are those of the last round, while
    // `is_right` remembers a failed direct run from any round.
    bench::compare(
        comparison, [&] { text = must(session.run(samples, {.language = "en"})).full_text; },
        [&] { is_right &= whisper_full(direct.get(), params, samples.data(), samples.size()) == 0; }, rounds);
    if (is_right && trim(text) == direct_text(direct.get())) return true;
    fmt::print(stderr, "{}: the library wrote \"{}\", whisper.cpp \"{}\"\n", comparison.name, text,
               direct_text(direct.get()));
    return false;
}

/// Whisper with the language given and detected, through the library and called directly, all timed in turns. False
/// when a run failed or the library wrote another text or language than whisper.cpp.
bool compare_languages(std::string_view name, const fs::path& model, const std::vector<float>& samples, int rounds) {
    auto session = must(NativeSession::create(must(NativeModel::load(model))));
    const WhisperContext direct = load_directly(model);
    const auto given = bench::library_params(direct.get());
    // Differs from `given` in the language alone, so that the two direct timings differ by the
    // detection; whisper.cpp takes "auto" as the order to detect the language and then transcribe.
    auto detecting = given;
    detecting.language = "auto";

    struct Written {
        std::string text;
        std::string language;
    };
    // The library with the language given, then detecting it; whisper.cpp directly with it given,
    // then detecting it. `times` below has the same order.
    std::array<Written, 4> written;
    bool is_right = true;
    const auto library = [&](std::optional<std::string> language, Written& result) {
        // `language` is copied because the parameter ends with this call, before the work runs.
        // `result` refers to a slot of `written`, which outlives the timing.
        return [&, language] {
            const RunResult run = must(session.run(samples, {.language = language}));
            result = {run.full_text, run.detected_language.value_or("")};
        };
    };
    const auto directly = [&](const whisper_full_params& params, Written& result) {
        return [&] {
            is_right &= whisper_full(direct.get(), params, samples.data(), samples.size()) == 0;
            // Both direct works share one context, so text and language are taken at once, before
            // the other overwrites them. This is timed too, as the library's run also includes
            // making its text.
            result = {direct_text(direct.get()), whisper_lang_str(whisper_full_lang_id(direct.get()))};
        };
    };
    const std::vector<double> times =
        bench::median_times({library("en", written[0]), library({}, written[1]), directly(given, written[2]),
                             directly(detecting, written[3])},
                            rounds);

    const std::string detected = fmt::format("{}, language detected", name);
    // Medians of 100, 108, 98 and 105 ms would give ratios of about 1.02, 1.08 and 1.03. The
    // second row sets the library against itself, which shows what detection costs it; the others
    // set it against whisper.cpp doing the same work.
    bench::report({name, "whisper.cpp called directly", 1.05}, times[0], times[2], "ms");
    bench::report({detected, "the same with the language given", 1.1}, times[1], times[0], "ms");
    bench::report({detected, "whisper.cpp called directly, detecting it", 1.05}, times[1], times[3], "ms");

    // `direct_text` has already trimmed the direct texts, so only the library's need it here.
    const bool same_texts = trim(written[0].text) == written[2].text && trim(written[1].text) == written[3].text;
    if (!same_texts || written[1].language != written[3].language) {
        fmt::print(stderr, "{}: the library wrote \"{}\" and \"{}\" ({}), whisper.cpp \"{}\" and \"{}\" ({})\n", name,
                   written[0].text, written[1].text, written[1].language, written[2].text, written[3].text,
                   written[3].language);
        is_right = false;
    }
    return is_right;
}

}  // namespace

int main() {
    install_log_callback();
    must(init_backends_default());
    // This program's own copy of whisper.cpp, on the same backend module.
    whisper_log_set([](ggml_log_level, const char*, void*) {}, nullptr);
    // Takes the first module that loads: the baseline one is tried only where the AVX2 one gives
    // no backend.
    for (const char* module : {"vocalith-cpu-avx2.so", "vocalith-cpu-baseline.so"}) {
        if (ggml_backend_load(to_utf8(bin_dir() / module).c_str())) break;
    }

    bool is_right = compare_runs({"Native run, 10 s of audio", "whisper.cpp called directly", 1.05},
                                 miniature_whisper("mini"), humming(10), 31);
    const bench::Comparison trained{"Whisper tiny.en, 18 s of speech", "whisper.cpp called directly", 1.05};
    if (const auto folder = trained_weights_folder()) {
        // `&=` still runs the comparison after an earlier failure, so one wrong text does not cost
        // the later rows.
        is_right &= compare_runs(trained, *folder / "ggml-tiny.en.bin", bench::eighteen_seconds_of_speech(), 11);
    } else {
        bench::report_skipped(trained.name, "QUENLIX_TRAINED_WEIGHTS is not set");
    }
    const std::string_view small = "Whisper small, 16 s of speech";
    if (const auto file = bench::whisper_small()) {
        is_right &= compare_languages(small, *file, bench::sixteen_seconds_of_speech(), 7);
    } else {
        bench::report_skipped(small, bench::kNoWhisperSmall);
    }
    // Only failed runs and differing results set the exit status; a ratio beyond its target is
    // just printed in its row.
    return is_right ? 0 : 1;
}
