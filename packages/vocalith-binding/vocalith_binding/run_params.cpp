#include "vocalith_binding/run_params.h"

#include <algorithm>

#include "vocalith_binding/marshalling.h"

namespace vocalith_binding {

BindingResult<const vocalith_run_params*> RunRecords::fill(const RunParams& params) {
    run_ = new_record(vocalith_run_params_init);
    run_.task = static_cast<std::uint32_t>(params.task);
    run_.timestamps = VOCALITH_TIMESTAMPS_AUTO;
    std::ranges::fill(run_.reserved_a, 0);
    run_.reserved_b = 0;
    run_.reserved_c = -1;
    ASSIGN_OR_RETURN(run_.language, c_text(params.language));
    ASSIGN_OR_RETURN(run_.target_language, c_text(params.target_language));
    const auto fill_any = [this](const auto& extension) { return fill_extension(extension); };
    ASSIGN_OR_RETURN(run_.extension, std::visit(fill_any, params.extension));
    return &run_;
}

BindingResult<const vocalith_extension*> RunRecords::fill_extension(std::monostate) {
    return nullptr;
}

BindingResult<const vocalith_extension*> RunRecords::fill_extension(const WhisperExtension& extension) {
    const auto set = [](auto& field, const auto& value) {
        if (value) field = *value;
    };
    whisper_ = new_record(vocalith_whisper_run_ext_init);
    ASSIGN_OR_RETURN(whisper_.initial_prompt, c_text(extension.initial_prompt));
    set(whisper_.condition_on_previous_text, extension.condition_on_previous_text);
    set(whisper_.max_context_tokens, extension.max_context_tokens);
    set(whisper_.temperature, extension.temperature);
    set(whisper_.temperature_step, extension.temperature_step);
    set(whisper_.entropy_threshold, extension.entropy_threshold);
    set(whisper_.log_probability_threshold, extension.log_probability_threshold);
    set(whisper_.no_speech_threshold, extension.no_speech_threshold);
    set(whisper_.best_of, extension.best_of);
    set(whisper_.max_initial_timestamp, extension.max_initial_timestamp);
    return &whisper_.extension;
}

BindingResult<const vocalith_extension*> RunRecords::fill_extension(const SortformerExtension& extension) {
    sortformer_ = new_record(vocalith_sortformer_stream_ext_init);
    sortformer_.mode = extension.mode;
    return &sortformer_.extension;
}

}  // namespace vocalith_binding
