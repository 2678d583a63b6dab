#pragma once

#include <span>
#include <string>

#include "model.h"
#include "transcript.h"

namespace vocalith {

/// What a caller asks of a run or a stream, checked against the model and independent of the caller's memory.
struct Request {
    static Outcome<Request> from(const vocalith_run_params& params, const Model& model);

    /// Empty has it detected.
    std::string language;
    std::string prompt;
    whisper_full_params tuning;
};

/// Writes whisper.cpp's defaults into the fields of the extension.
void set_default_tuning(vocalith_whisper_run_ext& extension);

/// The working memory for turning audio into text with one model, which must outlive it.
class Decoder {
public:
    explicit Decoder(const Model& model) : model_(model) {}

    /// Allocates now what the first pass would.
    Outcome<void> prepare();

    Outcome<Transcript> decode(std::span<const float> samples, const Request& request);

private:
    Transcript read_transcript(AudioTime length, bool has_token_times) const;

    const Model& model_;
    quenlix::Handle<whisper_state, whisper_free_state> state_;
};

}  // namespace vocalith
