#pragma once

#include <functional>
#include <span>
#include <string>
#include <vector>

#include "status.h"
#include "transcript.h"
#include "words.h"

namespace vocalith {

/// Live text from a model that only knows whole recordings: the audio whose text is still open (the window) is decoded
/// again and again, and the words on which two successive passes agree are committed.
class Stream {
public:
    struct Pass {
        std::span<const float> window;
        /// The last words spoken before the window.
        std::string context;
        /// The language that earlier passes settled on, if any.
        std::string language;
        /// Nothing will correct this pass, so it is worth more time.
        bool is_last;
    };
    using Decode = std::function<Outcome<Transcript>(const Pass&)>;

    explicit Stream(Decode decode);

    /// Most calls only store the samples; one in many runs a pass.
    Outcome<void> feed(std::span<const float> samples);

    /// Commits everything.
    Outcome<void> finalize();

    const std::string& committed() const { return committed_; }
    const std::string& tentative() const { return tentative_; }
    const std::string& detected_language() const { return detected_language_; }

    AudioTime committed_audio() const { return window_start_; }
    AudioTime buffered_audio() const { return AudioTime(window_.size()); }
    std::chrono::steady_clock::duration compute_time() const { return compute_time_; }

private:
    /// A place where the window can be cut: the end of a segment.
    struct Boundary {
        AudioTime time;
        std::size_t words_before;
    };

    Outcome<void> run_pass(bool is_last);
    void commit_up_to(std::size_t word_count);
    void shorten_window(const std::vector<Boundary>& boundaries);
    void cut_window(const Boundary& boundary);

    Decode decode_;
    std::vector<float> window_;
    AudioTime window_start_{};
    AudioTime decoded_length_{};
    AudioTime step_;

    /// The latest pass's words for the window, of which the first `committed_words_` are accounted for.
    Words heard_;
    std::size_t committed_words_ = 0;
    /// The committed words that lie in the window, as they were committed, and those just before it.
    Words known_;
    Words context_;

    std::string committed_;
    std::string tentative_;
    std::string detected_language_;
    bool is_language_settled_ = false;
    std::chrono::steady_clock::duration compute_time_{};
};

}  // namespace vocalith
