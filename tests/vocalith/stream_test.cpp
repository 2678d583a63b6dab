/*
 * Tests that a stream fed its audio piece by piece ends with the text of a single run over all of
 * it, and that its previews stay short, stoppable and free of repetitions. A counting model stands
 * behind most streams: its words come from the sample values, so a second lost, doubled or
 * misplaced shows in the text. It also notes what each pass asked for, which the tests read once
 * the stream has ended. The last two tests use scripted texts and the cutting function by itself.
 */
#include "stream.h"

#include <gmock/gmock.h>

#include "base/text.h"
#include "preview_text.h"

namespace vocalith {
namespace {

using namespace std::chrono_literals;
using ::testing::StartsWith;

constexpr AudioTime kSecond = 1s;

/// Hears the word "w<n>" in each whole second of audio whose samples are all n, and makes a segment of every few
/// words. A run goes through the audio in windows of 30 seconds, each of which ends with its last whole segment; at
/// the end of the audio a segment is whole however short.
struct Counting {
    Transcript run(std::span<const float> samples, AudioTime start, bool is_one_window) const {
        const AudioTime end(samples.size());
        Transcript transcript{.compute_time = pass_time};
        for (AudioTime window = start; window < end;) {
            const AudioTime window_end = std::min(window + 30s, end);
            AudioTime next = window_end;
            for (AudioTime segment = window; segment < window_end; segment += words_per_segment * kSecond) {
                const AudioTime segment_end = std::min(segment + words_per_segment * kSecond, end);
                // With 7 words a segment, the first window holds segments up to 28 s. The next
                // would end at 35 s, past 30 s, so the following window starts at 28 s and no word
                // is split.
                if (segment_end > window_end) {
                    next = segment;
                    break;
                }
                Segment& heard = transcript.segments.emplace_back(Segment{.start = segment, .end = segment_end});
                for (AudioTime second = segment; second < segment_end; second += kSecond) {
                    // One tick of `AudioTime` is one sample, so the count is the index of the
                    // second's first sample.
                    heard.text += fmt::format(" w{}", samples[second.count()]);
                }
            }
            if (is_one_window) {
                transcript.next_window = next;
                break;
            }
            window = next;
        }
        return transcript;
    }

    Outcome<Transcript> operator()(const Stream::Pass& pass) {
        languages.push_back(pass.language);
        if (pass.reach == Stream::Reach::Preview) {
            longest_preview = std::max(longest_preview, AudioTime(pass.samples.size()));
            // The count is at least 1 here, so the default of 0 stops no preview.
            if (++previews == stopped_by_preview) {
                // As the caller's thread would, while the pass runs.
                previews_stopped = true;
                return fail(VOCALITH_BACKEND_ERROR, "stopped");
            }
        }
        if (pass.reach == Stream::Reach::Rest) decoded_at_the_end = AudioTime(pass.samples.size()) - pass.start;
        Transcript transcript = run(pass.samples, pass.start, pass.reach == Stream::Reach::Window);
        // Without this the stream can't tell where to go on, and has to leave the audio to the
        // last pass.
        if (pass.reach == Stream::Reach::Window && !tells_where_windows_end) transcript.next_window.reset();
        if (pass.language.empty()) transcript.language = "de";
        return transcript;
    }

    /// Feeds a second at a time, and returns the final text.
    std::string stream_for(int seconds) {
        // Passed by reference, so that the passes are noted in this object and not in a copy.
        Stream stream(std::ref(*this), previews_stopped);
        std::string committed;
        for (int second = 0; second < seconds; ++second) {
            EXPECT_TRUE(stream.feed(std::vector<float>(16000, second)));
            // Committed text may only grow: what was shown as final before must still be its
            // beginning.
            EXPECT_THAT(stream.committed(), StartsWith(committed));
            committed = stream.committed();
        }
        EXPECT_TRUE(stream.finalize());
        EXPECT_THAT(stream.committed(), StartsWith(committed));
        EXPECT_EQ(stream.committed_audio(), seconds * kSecond);
        EXPECT_EQ(stream.tentative(), "");
        return stream.committed();
    }

    std::string run_over(int seconds) const {
        std::vector<float> samples;
        for (int second = 0; second < seconds; ++second) samples.insert(samples.end(), 16000, second);
        std::string text;
        for (const Segment& segment : run(samples, {}, false).segments) text += segment.text;
        // Every word brings a space in front, and the stream's text starts without one.
        return std::string(quenlix::trim_start(text));
    }

    // Has to be from 1 to 30: with 0 the segments would not advance, and one longer than a window
    // would never fit, so a run over longer audio would not end.
    int words_per_segment = 7;
    bool tells_where_windows_end = true;
    std::chrono::seconds pass_time{};
    std::vector<std::string> languages;
    AudioTime longest_preview{};
    AudioTime decoded_at_the_end{};
    int previews = 0;
    int stopped_by_preview = 0;
    std::atomic<bool> previews_stopped = false;
};

TEST(Stream, WritesWhatARunOverAllOfTheAudioWritesAndLeavesLittleToTheEnd) {
    for (const int seconds : {3, 30, 31, 75, 200}) {
        Counting model;
        EXPECT_EQ(model.stream_for(seconds), model.run_over(seconds)) << seconds;
        EXPECT_LE(model.decoded_at_the_end, std::min(seconds * kSecond, AudioTime(30s + 120ms))) << seconds;
        EXPECT_LE(model.longest_preview, 31s) << seconds;
    }
}

TEST(Stream, DecodesTheRestAtTheEndWhereAWindowLeavesUnclearWhereTheNextBegins) {
    Counting model{.tells_where_windows_end = false};
    EXPECT_EQ(model.stream_for(75), model.run_over(75));
    // No window was committed, so the last pass starts at 0 and covers all 75 s.
    EXPECT_EQ(model.decoded_at_the_end, 75s);
}

TEST(Stream, KeepsToTheLanguageThatTheFirstWindowFound) {
    Counting model;
    model.stream_for(100);
    EXPECT_EQ(model.languages.front(), "");
    EXPECT_EQ(model.languages.back(), "de");
    EXPECT_EQ(std::ranges::count(model.languages, ""), 4) << "each preview until 3 s, and the first window";
}

TEST(Stream, DecodesLessOftenWhereDecodingIsSlow) {
    // The time is only reported, not spent, so the test stays quick.
    Counting model{.pass_time = 3s};
    EXPECT_EQ(model.stream_for(60), model.run_over(60));
    EXPECT_LE(model.previews, 11);
}

TEST(Stream, RunsNoPreviewOnceTheyAreStoppedAndLetsTheOneInFlightFailQuietly) {
    Counting model{.stopped_by_preview = 3};
    // `stream_for` expects every feed to succeed, including the one whose preview fails.
    EXPECT_EQ(model.stream_for(45), model.run_over(45));
    EXPECT_EQ(model.previews, 3);
}

TEST(Stream, ShowsTheWordsThatTwoPreviewsInARowAgreeOnCutAtARepetition) {
    // One text for each of the four feeds. The first has nothing to agree with; the second
    // confirms "He"; the third agrees on "was" despite the dots and is cut where "he was" comes
    // again; the fourth agrees up to "was", as "not" is new.
    std::vector<std::string> texts{" He", " He was not", " He was... he was... he was... he was", " He was not an"};
    const std::atomic<bool> previews_stopped = false;
    Stream stream(
        [&](const Stream::Pass&) -> Outcome<Transcript> {
            Transcript transcript;
            transcript.segments.push_back({.text = texts.front()});
            texts.erase(texts.begin());
            return transcript;
        },
        previews_stopped);
    for (const std::string_view shown : {"", "He", "He was...", "He was"}) {
        ASSERT_TRUE(stream.feed(std::vector<float>(8000)));
        EXPECT_EQ(stream.tentative(), shown);
    }
}

// A phrase said three times in a row is cut after its first, whatever its case and punctuation,
// while one said twice, such as "No, no", stays.
TEST(Stream, CutsAtThePhraseThatAPreviewRepeats) {
    const std::vector<std::pair<std::string_view, std::string_view>> cases{
        {"He was... he was... He was...", "He was..."},
        {"I... I... I...", "I..."},
        {"Harry, Harry, Harry, Harry, Harry", "Harry,"},
        {"And so on and so on and so on.", "And so on"},
        {"Had he married... he, he — he, he", "Had he married... he,"},
        {"No, no. He was not, not ill", "No, no. He was not, not ill"},
        {"", ""},
    };
    for (const auto& [text, shown] : cases) EXPECT_EQ(cut_at_repetition(text), shown) << text;
}

}  // namespace
}  // namespace vocalith
