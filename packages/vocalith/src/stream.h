#pragma once

#include <atomic>
#include <functional>
#include <span>
#include <string>
#include <vector>

#include "status.h"
#include "transcript.h"

namespace vocalith {

/// Live text from a model that only knows whole recordings. Its final text is that of a run over all of the audio:
/// each window that a run would decode is decoded as the run would, once the audio behind it has come, and only the
/// rest is left to the end. Until then the open audio is decoded again and again for a tentative text.
class Stream {
public:
    enum class Reach {
        /// The open audio alone, quickly, for a text to watch.
        Preview,
        /// The first window from `start`, as a run over all of the audio decodes it.
        Window,
        /// Everything from `start`, as a run over all of the audio decodes it.
        Rest,
    };
    struct Pass {
        /// All of the audio so far, or for a preview only the open part of it.
        std::span<const float> samples;
        /// Where in `samples` to begin.
        AudioTime start;
        /// The language that earlier passes found, if any.
        std::string language;
        Reach reach;
    };
    using Decode = std::function<Outcome<Transcript>(const Pass&)>;

    /// Once `previews_stopped` is set, which may happen on another thread while a pass runs, the stream runs no more
    /// previews and a failed one is no error: the stream is about to be finalized.
    Stream(Decode decode, const std::atomic<bool>& previews_stopped);

    /// Most calls only store the samples; one in many runs a pass.
    Outcome<void> feed(std::span<const float> samples);

    /// Decodes what is still open, and commits everything.
    Outcome<void> finalize();

    /// Only grows, and after `finalize` is the whole text.
    const std::string& committed() const { return committed_; }
    const std::string& tentative() const { return tentative_; }
    const std::string& detected_language() const { return language_; }
    /// The segments and tokens of the committed text, with their times in the whole audio.
    const Transcript& final_transcript() const { return final_; }

    AudioTime committed_audio() const { return settled_; }
    AudioTime buffered_audio() const { return AudioTime(samples_.size()) - settled_; }
    std::chrono::steady_clock::duration compute_time() const { return compute_time_; }

private:
    Outcome<void> settle_window();
    Outcome<void> preview();
    void commit(const Transcript& transcript);

    Decode decode_;
    const std::atomic<bool>& previews_stopped_;
    std::vector<float> samples_;
    /// Where the next window of a run begins; the text before it is final.
    AudioTime settled_{};
    /// Set once a window leaves unclear where the next begins: from there on the rest waits for the end.
    bool is_settling_ = true;
    AudioTime previewed_{};
    AudioTime step_;

    Transcript final_;
    std::string committed_;
    std::string tentative_;
    /// What the last preview heard, of which the next shows what it agrees with.
    std::string last_preview_;
    /// Found by passes over the audio from its start, as a run finds it.
    std::string language_;
    std::string preview_language_;
    std::chrono::steady_clock::duration compute_time_{};
};

}  // namespace vocalith
