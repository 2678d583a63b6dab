/*
 * Measures how well the texts shown during a stream foretell the final one. The first test holds
 * the measure itself to small examples worked out by hand. The second streams recorded speech
 * through a trained model, collects the live texts, and sets limits on the wrong words and loops
 * that the measure finds in them.
 */
#include <fmt/ranges.h>
#include <gtest/gtest.h>

#include "audio_toolkit/audio/wav.h"
#include "support/live_text.h"
#include "support/results.h"
#include "support/signals.h"
#include "support/trained_weights.h"
#include "vocalith_binding/logging.h"
#include "vocalith_binding/stream.h"

namespace quenlix::testing {
namespace {

using namespace vocalith_binding;

TEST(LiveTextFigures, CountWrongWordsAgainstTheClosestStartAndLoopsThatTheFinalTextLacks) {
    const std::string final_text = "He was not an ill-disposed young man, no, no, no.";
    struct Case {
        std::vector<std::string> live;
        double wrong_share;
        int loops;
    };
    // Words are counted over all live texts of a case, without regard to letter case or
    // punctuation. In the third, "is" and "a" are wrong among 3 + 4 words, hence 2 / 7. In the
    // fourth, the four words after "He was" are wrong and repeat, which is a loop, while the "no,
    // no, no" of the final text is none. Without live texts the share is 0, not a division by
    // zero.
    const std::vector<Case> cases{
        {{"He", "he was", "He was not an", "He was NOT an ill disposed"}, 0, 0},
        {{"He was, not"}, 0, 0},
        {{"He is not", "He was not a"}, 2 / 7.0, 0},
        {{"He was he was he was"}, 4 / 6.0, 1},
        {{"I... I... I...", "He was"}, 3 / 5.0, 1},
        {{"He was not an ill-disposed young man, no, no, no."}, 0, 0},
        {{}, 0, 0},
    };
    for (const Case& example : cases) {
        const LiveTextFigures figures = measure_live_texts(example.live, final_text);
        const std::string name = fmt::format("{}", fmt::join(example.live, " | "));
        EXPECT_DOUBLE_EQ(figures.wrong_share, example.wrong_share) << name;
        EXPECT_EQ(figures.loops, example.loops) << name;
    }
}

class WhisperTinyEnglishLiveText : public TrainedWeights {
protected:
    WhisperTinyEnglishLiveText() {
        install_log_callback();
        must(init_backends_default());
    }
};

/// Streams the recording as the microphone gives it, and returns each live text that differs from the one before,
/// and the final text.
std::pair<std::vector<std::string>, std::string> stream(NativeSession& session, std::span<const float> samples) {
    constexpr std::size_t kMicrophoneBlock = 512;
    auto stream = must(NativeStream::begin(session, {}));
    std::vector<std::string> live_texts;
    for (std::size_t offset = 0; offset < samples.size(); offset += kMicrophoneBlock) {
        // The last block may be shorter, and a subspan must not reach past the end: 1000 samples
        // go in as 512 and 488.
        const auto update =
            must(stream.feed(samples.subspan(offset, std::min(kMicrophoneBlock, samples.size() - offset))));
        if (update.committed_changed || update.tentative_changed) live_texts.push_back(stream.text().full);
    }
    // The session's result is read only after this, once the stream has committed its last words.
    must(stream.finalize());
    return {std::move(live_texts), session.read_result().full_text};
}

TEST_F(WhisperTinyEnglishLiveText, ForetellsTheFinalTextWithoutLoops) {
    auto session = must(NativeSession::create(must(NativeModel::load(weights("ggml-tiny.en.bin")))));
    std::vector<std::vector<std::string_view>> recordings{{"0870"}, {"0880"}, {"0890"}, {"0920"}, {"0930"}};
    // Three clips end to end make one longer recording, in which text has to carry on across the
    // joins.
    recordings.push_back({"0870", "0890", "0920"});
    for (const auto& numbers : recordings) {
        std::vector<float> samples;
        for (const std::string_view number : numbers) {
            const auto clip = must(read_wav_samples(human_speech_file(number)));
            samples.insert(samples.end(), clip.begin(), clip.end());
        }
        const auto [live_texts, final_text] = stream(session, samples);
        const LiveTextFigures figures = measure_live_texts(live_texts, final_text);
        const std::string name = fmt::format("{}", fmt::join(numbers, "+"));
        // Printed on success too, so that a change in the figures shows before it reaches a limit.
        fmt::print("{}: {} live texts, {:.1f} % wrong words, {} with a loop\n", name, live_texts.size(),
                   100 * figures.wrong_share, figures.loops);
        const std::string shown = fmt::format("{}, whose live texts were:\n{}", name, fmt::join(live_texts, "\n"));
        EXPECT_EQ(figures.loops, 0) << shown;
        EXPECT_LE(figures.wrong_share, 0.25) << shown;
        // A stream without any live text would pass both limits above with zeros, so the long
        // recording also has to show something.
        if (numbers.size() > 1) {
            EXPECT_FALSE(live_texts.empty()) << "a preview shows nothing in 18 s";
        }
    }
}

}  // namespace
}  // namespace quenlix::testing
