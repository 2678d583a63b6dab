// What the native library and its binding add to a run of whisper.cpp.

#include <ggml-backend.h>
#include <whisper.h>

#include "base/handle.h"
#include "support/compare.h"
#include "support/results.h"
#include "support/vocalith/miniature_whisper.h"
#include "vocalith_binding/logging.h"
#include "vocalith_binding/session.h"

using namespace quenlix;
using namespace quenlix::testing;
using namespace vocalith_binding;

int main() {
    const fs::path model = miniature_whisper("mini");
    const std::vector<float> samples = humming(10);

    install_log_callback();
    must(init_backends_default());
    auto session = must(NativeSession::create(must(NativeModel::load(model))));

    // This program's own copy of whisper.cpp, on the same backend module.
    whisper_log_set([](ggml_log_level, const char*, void*) {}, nullptr);
    for (const char* module : {"vocalith-cpu-avx2.so", "vocalith-cpu-baseline.so"}) {
        if (ggml_backend_load(to_utf8(bin_dir() / module).c_str())) break;
    }
    const Handle<whisper_context, whisper_free> direct(
        whisper_init_from_file_with_params(to_utf8(model).c_str(), whisper_context_default_params()));
    auto params = whisper_full_default_params(WHISPER_SAMPLING_GREEDY);
    params.print_progress = false;
    // The library uses a thread for each attention head, and this model has one.
    params.n_threads = 1;

    bool is_right = true;
    bench::compare(
        {"Native run, 10 s of audio", "whisper.cpp called directly", 1.05},
        [&] { is_right &= must(session.run(samples, {.language = "en"})).full_text == kMiniatureSentence; },
        [&] { is_right &= whisper_full(direct.get(), params, samples.data(), samples.size()) == 0; }, 31);
    return is_right ? 0 : 1;
}
