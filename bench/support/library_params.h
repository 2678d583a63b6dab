#pragma once

#include <algorithm>

#include <whisper.h>

#include "processors.h"

namespace quenlix::bench {

/// The parameters that the library gives whisper.cpp for an English transcription with no prompt, on as many threads
/// as it takes on a quiet machine: a thread for each attention head, and for each core, up to 8.
inline whisper_full_params library_params(whisper_context* context) {
    auto params = whisper_full_default_params(WHISPER_SAMPLING_GREEDY);
    params.print_progress = false;
    params.suppress_nst = true;
    params.carry_initial_prompt = true;
    params.language = "en";
    const int processors = processor_count();
    const int cores = std::max(processors / 2, std::min(processors, 4));
    params.n_threads = std::min({cores, whisper_model_n_audio_head(context), 8});
    return params;
}

}  // namespace quenlix::bench
