#include "stream.h"

#include <algorithm>

#include "base/text.h"
#include "preview_text.h"

namespace vocalith {
namespace {

using namespace std::chrono_literals;

constexpr AudioTime kShortestStep = 500ms;
constexpr AudioTime kEnoughToTellTheLanguage = 3s;
/// A window of the model and the little audio behind it that the last frames of its spectrogram take in.
constexpr AudioTime kWindowAndItsEdge = 30s + 120ms;

}  // namespace

Stream::Stream(Decode decode, const std::atomic<bool>& previews_stopped)
    : decode_(std::move(decode)), previews_stopped_(previews_stopped), step_(kShortestStep) {}

Outcome<void> Stream::feed(std::span<const float> samples) {
    samples_.insert(samples_.end(), samples.begin(), samples.end());
    if (is_settling_ && buffered_audio() >= kWindowAndItsEdge) return settle_window();
    if (AudioTime(samples_.size()) - previewed_ < step_) return {};
    return preview();
}

Outcome<void> Stream::finalize() {
    if (buffered_audio() > AudioTime()) {
        ASSIGN_OR_RETURN(const Transcript transcript, decode_({samples_, settled_, language_, Reach::Rest}));
        compute_time_ += transcript.compute_time;
        commit(transcript);
    }
    settled_ = AudioTime(samples_.size());
    tentative_.clear();
    return {};
}

Outcome<void> Stream::settle_window() {
    const auto audio = std::span(samples_).first((settled_ + kWindowAndItsEdge).count());
    ASSIGN_OR_RETURN(const Transcript transcript, decode_({audio, settled_, language_, Reach::Window}));
    compute_time_ += transcript.compute_time;
    if (transcript.next_window) {
        commit(transcript);
        settled_ = *transcript.next_window;
        // The next preview begins elsewhere in the audio.
        last_preview_.clear();
    } else {
        is_settling_ = false;
    }
    // The tentative text still holds what was just committed.
    return preview();
}

Outcome<void> Stream::preview() {
    if (previews_stopped_) return {};
    previewed_ = AudioTime(samples_.size());
    const std::string& language = language_.empty() ? preview_language_ : language_;
    const auto open = std::span(samples_).subspan(settled_.count());
    const auto decoded = decode_({open, {}, language, Reach::Preview});
    // The stop cut it short.
    if (!decoded && previews_stopped_) return {};
    ASSIGN_OR_RETURN(const Transcript transcript, decoded);
    compute_time_ += transcript.compute_time;
    // Passes take at most half of the time, so that a slow or busy machine shows text less often but never lags.
    step_ = std::max(kShortestStep, std::chrono::duration_cast<AudioTime>(2 * transcript.compute_time));
    if (!transcript.language.empty() && buffered_audio() >= kEnoughToTellTheLanguage) {
        preview_language_ = transcript.language;
    }

    std::string text;
    for (const Segment& segment : transcript.segments) text += segment.text;
    // Only the words that two passes in a row agree on.
    const std::string_view heard = cut_at_repetition(text);
    const std::string_view shown = agreed_start(last_preview_, heard);
    last_preview_ = heard;
    tentative_ = std::string(committed_.empty() ? quenlix::trim_start(shown) : shown);
    return {};
}

void Stream::commit(const Transcript& transcript) {
    if (!transcript.language.empty()) language_ = transcript.language;
    for (const Segment& segment : transcript.segments) {
        committed_ = std::string(quenlix::trim_start(committed_ + segment.text));
        const auto index = static_cast<std::int32_t>(final_.segments.size());
        Segment& kept = final_.segments.emplace_back(segment);
        kept.first_token = static_cast<std::int32_t>(final_.tokens.size());
        for (Token token : std::span(transcript.tokens).subspan(segment.first_token, segment.token_count)) {
            token.segment = index;
            final_.tokens.push_back(std::move(token));
        }
    }
}

}  // namespace vocalith
