#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <variant>

#include "vocalith.h"
#include "vocalith_binding/error.h"

namespace vocalith_binding {

enum class Task : std::uint32_t { Transcribe = VOCALITH_TASK_TRANSCRIBE, Translate = VOCALITH_TASK_TRANSLATE };

/// What is left unset keeps the library's default.
struct WhisperExtension {
    std::optional<std::string> initial_prompt;
    std::optional<bool> condition_on_previous_text;
    std::optional<std::int32_t> max_context_tokens;
    std::optional<float> temperature;
    std::optional<float> temperature_step;
    std::optional<float> entropy_threshold;
    std::optional<float> log_probability_threshold;
    std::optional<float> no_speech_threshold;
    std::optional<std::int32_t> best_of;
    std::optional<float> max_initial_timestamp;
};

struct SortformerExtension {
    /// From 0 to 3.
    std::uint32_t mode = 0;
};

struct RunParams {
    Task task = Task::Transcribe;
    /// None has the model detect it.
    std::optional<std::string> language;
    std::optional<std::string> target_language;
    std::variant<std::monostate, WhisperExtension, SortformerExtension> extension;
};

/// The C form of `RunParams`. It points into them and into itself, so it neither outlives them nor moves.
class RunRecords {
public:
    RunRecords() = default;
    RunRecords(const RunRecords&) = delete;
    RunRecords& operator=(const RunRecords&) = delete;

    BindingResult<const vocalith_run_params*> fill(const RunParams& params);

private:
    BindingResult<const vocalith_extension*> fill_extension(std::monostate);
    BindingResult<const vocalith_extension*> fill_extension(const WhisperExtension& extension);
    BindingResult<const vocalith_extension*> fill_extension(const SortformerExtension& extension);

    vocalith_run_params run_{};
    vocalith_whisper_run_ext whisper_{};
    vocalith_sortformer_stream_ext sortformer_{};
};

}  // namespace vocalith_binding
