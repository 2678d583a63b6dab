#pragma once

#include <atomic>

#include "model.h"
#include "transcript.h"

namespace vocalith {

/// Keeps a preview pass short. A decoder that hears little audio tends to repeat itself until its text is full, so the
/// pass ends its text where a phrase comes a third time in a row, or where it holds more tokens than anyone says in
/// that much audio; and a preview that is under way when the stream ends would hold up the final pass, so the pass
/// gives up once `stopped` is set.
class PreviewLimits {
public:
    PreviewLimits(const Model& model, AudioTime audio, const std::atomic<bool>& stopped);
    PreviewLimits(const PreviewLimits&) = delete;
    PreviewLimits& operator=(const PreviewLimits&) = delete;

    /// Points the callbacks of `tuning` at this object, which must outlive the pass.
    void apply_to(whisper_full_params& tuning);

private:
    static void filter_logits(whisper_context*, whisper_state*, const whisper_token_data* tokens, int count,
                              float* logits, void* self);
    static bool should_stop(void* self);

    whisper_token end_of_text_;
    std::size_t most_text_tokens_;
    const std::atomic<bool>& stopped_;
};

}  // namespace vocalith
