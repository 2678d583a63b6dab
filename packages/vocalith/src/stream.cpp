#include "stream.h"

#include <algorithm>

#include "base/text.h"

namespace vocalith {
namespace {

using namespace std::chrono_literals;

constexpr AudioTime kShortestStep = 500ms;
constexpr AudioTime kEnoughToTellTheLanguage = 3s;
/// A short window is left whole: it costs hardly more than a part of it, and is understood better.
constexpr AudioTime kComfortableWindow = 10s;
/// The model hears 30 seconds at a time.
constexpr AudioTime kLongestWindow = 26s;
constexpr std::size_t kContextWords = 32;

}  // namespace

Stream::Stream(Decode decode) : decode_(std::move(decode)), step_(kShortestStep) {}

Outcome<void> Stream::feed(std::span<const float> samples) {
    window_.insert(window_.end(), samples.begin(), samples.end());
    if (buffered_audio() - decoded_length_ < step_) return {};
    return run_pass(false);
}

Outcome<void> Stream::finalize() {
    return run_pass(true);
}

Outcome<void> Stream::run_pass(bool is_last) {
    decoded_length_ = buffered_audio();
    const Pass pass{window_, join_words(context_), is_language_settled_ ? detected_language_ : "", is_last};
    ASSIGN_OR_RETURN(const Transcript transcript, decode_(pass));
    compute_time_ += transcript.compute_time;
    // Passes take at most half of the time, so that a slow or busy machine shows text less often but never lags.
    step_ = std::max(kShortestStep, std::chrono::duration_cast<AudioTime>(2 * transcript.compute_time));

    const Words open_before(heard_.begin() + committed_words_, heard_.end());
    std::vector<Boundary> boundaries;
    heard_.clear();
    for (const Segment& segment : transcript.segments) {
        std::ranges::move(split_words(segment.text), std::back_inserter(heard_));
        boundaries.push_back({segment.end, heard_.size()});
    }
    committed_words_ = count_known_words(known_, heard_);

    if (!transcript.language.empty() && !heard_.empty()) {
        detected_language_ = transcript.language;
        is_language_settled_ = buffered_audio() >= kEnoughToTellTheLanguage;
    }

    if (is_last) {
        cut_window({buffered_audio(), heard_.size()});
    } else {
        // The last word stays open: its ending and its punctuation depend on what is said next.
        if (heard_.size() > committed_words_) {
            const auto first_difference = std::mismatch(heard_.begin() + committed_words_, heard_.end() - 1,
                                                        open_before.begin(), open_before.end());
            commit_up_to(first_difference.first - heard_.begin());
        }
        shorten_window(boundaries);
    }

    tentative_ = join_words(std::span(heard_).subspan(committed_words_));
    if (committed_.empty()) tentative_ = std::string(quenlix::trim_start(tentative_));
    return {};
}

void Stream::commit_up_to(std::size_t word_count) {
    for (; committed_words_ < word_count; ++committed_words_) {
        const std::string& word = known_.emplace_back(heard_[committed_words_]);
        committed_ += committed_.empty() ? quenlix::trim_start(word) : word;
    }
}

void Stream::shorten_window(const std::vector<Boundary>& boundaries) {
    if (buffered_audio() < kComfortableWindow) return;
    const bool is_overdue = buffered_audio() >= kLongestWindow;

    // The last segment ends where the audio happens to end, not where the speaker paused.
    for (std::size_t count = boundaries.size(); count > 1; --count) {
        const Boundary& boundary = boundaries[count - 2];
        if (boundary.time > 0s && (is_overdue || boundary.words_before <= committed_words_))
            return cut_window(boundary);
    }
    if (is_overdue) cut_window({buffered_audio(), heard_.size()});
}

void Stream::cut_window(const Boundary& boundary) {
    commit_up_to(boundary.words_before);
    const auto cut = heard_.begin() + boundary.words_before;
    known_.assign(cut, heard_.begin() + committed_words_);
    context_.insert(context_.end(), heard_.begin(), cut);
    if (context_.size() > kContextWords) context_.erase(context_.begin(), context_.end() - kContextWords);
    heard_.erase(heard_.begin(), cut);
    committed_words_ = known_.size();

    window_.erase(window_.begin(), window_.begin() + boundary.time.count());
    window_start_ += boundary.time;
    decoded_length_ -= boundary.time;
}

}  // namespace vocalith
