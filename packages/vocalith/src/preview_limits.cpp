#include "preview_limits.h"

#include <cmath>
#include <vector>

#include "logging.h"
#include "repetition.h"

namespace vocalith {
namespace {

/// Nobody says more than about five words a second, of one or two tokens each.
constexpr double kMostTokensPerSecond = 10;
constexpr std::size_t kTokensOfAnyPass = 4;
constexpr std::size_t kLongestRepeatedTokens = 12;

}  // namespace

PreviewLimits::PreviewLimits(const Model& model, AudioTime audio, const std::atomic<bool>& stopped)
    : end_of_text_(whisper_token_eot(model.context())),
      most_text_tokens_(kTokensOfAnyPass + static_cast<std::size_t>(std::ceil(
                                               kMostTokensPerSecond * std::chrono::duration<double>(audio).count()))),
      stopped_(stopped) {}

void PreviewLimits::apply_to(whisper_full_params& tuning) {
    tuning.logits_filter_callback = filter_logits;
    tuning.logits_filter_callback_user_data = this;
    tuning.abort_callback = should_stop;
    tuning.abort_callback_user_data = this;
}

void PreviewLimits::filter_logits(whisper_context*, whisper_state*, const whisper_token_data* tokens, int count,
                                  float* logits, void* self) {
    const auto& limits = *static_cast<const PreviewLimits*>(self);
    std::vector<whisper_token> text;
    for (const whisper_token_data& token : std::span(tokens, count)) {
        if (token.id < limits.end_of_text_) text.push_back(token.id);
    }
    const bool is_enough = text.size() >= limits.most_text_tokens_ ||
                           end_of_first_repetition(std::span<const whisper_token>(text), kLongestRepeatedTokens);
    // Left with timestamps and the end, the decoder closes its segment as it would at the end of the audio.
    if (is_enough) std::fill(logits, logits + limits.end_of_text_, -INFINITY);
}

bool PreviewLimits::should_stop(void* self) {
    const bool stops = static_cast<const PreviewLimits*>(self)->stopped_;
    if (stops) drop_next_error_line();
    return stops;
}

}  // namespace vocalith
