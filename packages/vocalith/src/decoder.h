#pragma once

#include <optional>
#include <span>
#include <string>
#include <vector>

#include "compute_threads.h"
#include "model.h"
#include "transcript.h"

namespace vocalith {

/// What a caller asks of a run or a stream, checked against the model and independent of the caller's memory.
struct Request {
    static Outcome<Request> from(const vocalith_run_params& params, const Model& model);

    /// Empty has it detected.
    std::string language;
    /// Carried to every window of the audio.
    std::string prompt;
    /// Whether each window also hears the text of the window before, which makes the decoder repeat itself or skip
    /// ahead in long audio.
    bool condition_on_previous_text = false;
    whisper_full_params tuning;
};

/// How much of the audio one decode covers.
struct Reach {
    /// Where it begins: a whole number of the model's frames.
    AudioTime start{};
    /// Only the first window from `start`, with the audio behind it heard as in a run over all of it.
    bool is_one_window = false;
};

/// Writes whisper.cpp's defaults into the fields of the extension.
void set_default_tuning(vocalith_whisper_run_ext& extension);

/// The working memory for turning audio into text with one model, which must outlive it.
class Decoder {
public:
    explicit Decoder(const Model& model) : model_(model) {}

    /// Allocates now what the first pass would.
    Outcome<void> prepare();
    /// Gives back the working memory and the threads; the next pass makes them again.
    void release() {
        state_.reset();
        threads_.release();
    }

    /// Decodes `samples` from `reach.start` on, as a run over all of them does from there.
    Outcome<Transcript> decode(std::span<const float> samples, const Request& request, Reach reach = {});

private:
    std::vector<whisper_token> tokenize(const std::string& text) const;
    Transcript read_transcript(AudioTime length, bool has_token_times, bool with_special_tokens) const;
    std::optional<AudioTime> next_window(AudioTime start) const;

    const Model& model_;
    /// Before the state, which computes on them, so that it goes first.
    ComputeThreads threads_;
    quenlix::Handle<whisper_state, whisper_free_state> state_;
};

}  // namespace vocalith
