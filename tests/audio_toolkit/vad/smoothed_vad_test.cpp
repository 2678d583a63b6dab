/*
 * Checks how per-frame verdicts are smoothed into kept audio, using a detector that reads its
 * verdict off a letter. Strings go in one frame at a time and the surviving letters come out, so a
 * lost, repeated or misplaced frame shows up as wrong text. The last test puts the gate behind a
 * RecordingBuilder and counts the frames that each mode keeps.
 */
#include "audio_toolkit/vad/smoothed_vad.h"

#include <cctype>

#include <gmock/gmock.h>

#include "audio_toolkit/audio/recording_builder.h"
#include "support/results.h"

namespace quenlix::testing {
namespace {

/// A frame is one character. Capitals are speech, and "!" cannot be judged.
class LetterDetector final : public VoiceActivityDetector {
public:
    explicit LetterDetector(std::size_t frame_samples = 1) : frame_samples_(frame_samples) {}

    std::size_t frame_samples() const override { return frame_samples_; }
    // The first sample alone decides, so a frame of any size filled with one letter has a clear
    // verdict.
    Result<bool> is_voice(std::span<const float> frame) override {
        if (frame[0] == '!') return fail("unreadable");
        return std::isupper(static_cast<int>(frame[0])) != 0;
    }
    void reset() override {}

private:
    std::size_t frame_samples_;
};

SmoothedVad make() {
    // With these numbers \"abcdeFGhijk\" opens at G, the second voiced frame in a row. The four
    // frames before it, cdeF, come out with it, and h and i follow as hangover.
    return {std::make_unique<LetterDetector>(), {.prefill_frames = 4, .hangover_frames = 2, .onset_frames = 2}};
}

/// As the recorder does, this keeps a frame that gives an error.
std::string kept(SmoothedVad& vad, std::string_view frames) {
    std::string letters;
    for (const float frame : frames) {
        // On an error the fallback refers to the loop's own variable, so its letter has to be
        // copied out before the next turn.
        const VadFrame samples = vad.push_frame({&frame, 1}).value_or(VadFrame(&frame, 1));
        letters.append(samples.begin(), samples.end());
    }
    return letters;
}

TEST(SmoothedVad, KeepsSpeechWithItsMarginsAndNoFrameTwice) {
    // In the fourth case the prefill would reach back to c and d, but the hangover has already let
    // them out, so just e and F are added before G. In the last case \"!\" does not use up
    // hangover: c and d take the two frames, and e is cut. In \"abcdefg!hIJ\" the error also
    // releases the four frames held before it, defg.
    const std::pair<std::string_view, std::string_view> cases[] = {
        {"abcdeFGhijk", "cdeFGhi"},          // prefill and hangover
        {"aBcDeFg", ""},                     // a lone voiced frame is no onset
        {"ABcdEfghi", "ABcdEfg"},            // speech restores the hangover
        {"ABcdeFGhijk", "ABcdeFGhi"},        // a quick new onset
        {"ABcdefghijKLmno", "ABcdhijKLmn"},  // a long pause is cut
        {"!aBC", "!aBC"},                    // a frame that cannot be judged is kept, in its place
        {"ab!CD", "ab!CD"},
        {"abcdefg!hIJ", "defg!hIJ"},
        {"ABc!dex", "ABc!d"},
    };
    for (const auto& [frames, expected] : cases) {
        SmoothedVad vad = make();
        EXPECT_EQ(kept(vad, frames), expected);
    }
}

TEST(SmoothedVad, ReportsItsTailAndForgetsItOnReset) {
    SmoothedVad vad = make();
    // The onset is over and its hangover spent on c and d, so e and F wait undecided, F being the
    // one voiced frame.
    kept(vad, "ABcdeF");
    const VadTailStats tail = vad.tail_stats().value();
    EXPECT_EQ(tail.frames, 2);
    EXPECT_EQ(tail.voiced, 1);
    EXPECT_EQ(tail.onset_counter, 1);
    vad.reset();
    // Had the onset count of 1 survived the reset, G alone would open the gate, and e and F would
    // come out with it.
    EXPECT_EQ(kept(vad, "G"), "");
    EXPECT_EQ(kept(vad, "H"), "GH");
}

TEST(SmoothedVad, GetsTheHangoverOfEachRecordingsMode) {
    // The columns are frame size, prefill, normal hangover and long hangover, the last three in
    // frames.
    for (const auto& [frame, prefill, normal, longer] :
         {std::array<std::size_t, 4>{480, 15, 15, 55}, {256, 29, 29, 104}}) {
        VadGate gate = make_vad_gate(std::make_unique<LetterDetector>(frame));
        const RecorderCallbacks callbacks;
        RecordingBuilder builder(kSampleRate, gate, callbacks);
        const std::size_t onset = frames_covering(std::chrono::milliseconds(60), frame);
        const auto frames_kept = [&](VadMode mode) {
            builder.start(mode);
            // 200 quiet frames on either side exceed the largest margin, 104, so the input's ends
            // cut neither margin short.
            builder.process_captured_samples(Samples(200 * frame, 'a'));
            builder.process_captured_samples(Samples(onset * frame, 'A'));
            builder.process_captured_samples(Samples(200 * frame, 'a'));
            return builder.finish().size() / frame;
        };
        // The onset completes on one frame, and the voiced frames before it count as prefill, so
        // 480-sample frames give 15 + 1 + 55 = 71. The long mode runs first to show that the next
        // recording does not inherit its hangover.
        EXPECT_EQ(frames_kept(VadMode::LongHangover), prefill + 1 + longer);
        EXPECT_EQ(frames_kept(VadMode::Normal), prefill + 1 + normal);
    }
}

}  // namespace
}  // namespace quenlix::testing
