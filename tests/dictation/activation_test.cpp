/*
 * Checks when key presses, releases, cancellations and the end of processing start, stop or
 * abandon a recording. Most tests hand `play` a script, which feeds an `Activation` on a fake
 * clock and returns what it asked of `NotedControl`, each entry with its time. There the test
 * itself must judge a pending release at its deadline. The last two tests use the
 * `TranscriptionCoordinator` instead, which does this on its own thread, so they wait for results.
 */
#include "dictation/activation.h"

#include <gtest/gtest.h>

#include "base/guarded.h"
#include "base/text.h"
#include "dictation/transcription_coordinator.h"
#include "support/captured_log.h"
#include "support/eventually.h"
#include "support/fake_clock.h"

namespace quenlix::testing {
namespace {

using enum ShortcutActivation;

/// Writes down what is asked of it, with the clock's milliseconds. The binding "x" never records.
class NotedControl final : public RecordingControl {
public:
    bool start(const std::string& binding_id, const std::string&) override {
        // Thrown before anything is noted; it serves the test of an exception on the coordinator's
        // thread.
        if (binding_id == "throw") throw std::runtime_error("broken");
        note("start " + binding_id);
        return binding_id != "x";
    }
    void stop(const std::string& binding_id, const std::string&) override { note("stop " + binding_id); }
    void abandon() override { note("abandon"); }

    std::string notes() const { return notes_.copy(); }

    // Locked, since the coordinator calls from its own thread while a test reads the notes.
    void note(std::string_view what) {
        const auto notes = notes_.lock();
        *notes += fmt::format("{}{} {}", notes->empty() ? "" : ", ", (clock.now() - zero) / 1ms, what);
    }

    FakeClock clock;
    // Must stay below `clock`: members are initialized in the order of their declaration, and this
    // one reads the clock.
    const Instant zero = clock.now();

private:
    Guarded<std::string> notes_;
};

/// A script is steps of "<milliseconds> <what>": "+a" presses the binding a, "-a" releases it, "!a" is a toggle from
/// the command line, then "cancel", "done" and "?", which notes whether a paste would wait for a held key. The hold
/// threshold is 500 ms.
std::string play(ShortcutActivation mode, std::string_view script) {
    NotedControl control;
    Activation activation(control);
    const auto advance_to = [&](Instant time) {
        // A release that falls due before the next step is judged at its own time. In "0 +a, 10
        // -a" the deadline is 60, so the stop is noted at 60 and not at the time of the step after
        // it.
        if (const auto deadline = activation.release_deadline(); deadline && *deadline <= time) {
            control.clock.advance(*deadline - control.clock.now());
            activation.judge_pending_release();
        }
        // Negative where a step lies before the one ahead of it, as in "100 +a, 0 +a".
        control.clock.advance(time - control.clock.now());
    };
    for (const std::string_view step : split(script, ',')) {
        const auto words = split_whitespace(step);
        advance_to(control.zero + 1ms * parse_integer<int>(words.at(0)).value());
        const std::string_view what = words.at(1);
        if (what == "cancel") {
            activation.on_cancel();
        } else if (what == "done") {
            activation.on_processing_finished();
        } else if (what == "?") {
            // The names stand in the order of the enumerators of `held_shortcut()`, which is used
            // as the index.
            control.note(std::array{"free", "held", "held after cancel"}.at(
                static_cast<std::size_t>(activation.held_shortcut())));
        } else {
            // A "!" step is a press too, as it is not "-", and has the mode `Toggle` whatever the
            // mode of the script.
            const bool from_cli = what[0] == '!';
            activation.on_input(
                {std::string(what.substr(1)), "", what[0] != '-', from_cli ? Toggle : mode, 500ms, from_cli},
                control.clock.now());
        }
    }
    // Gives a release still pending after the last step the time to fall due.
    advance_to(control.zero + 1h);
    return control.notes();
}

TEST(ActivationTest, Toggle) {
    EXPECT_EQ(play(Toggle, "0 +a, 900 -a, 1000 +a, 1010 -a"), "0 start a, 1000 stop a");
    // A press less than 30 ms after the last one is a bounce. The one at 29 does not restart that
    // time, or the press at 30 would be ignored too.
    EXPECT_EQ(play(Toggle, "0 +a, 29 +a, 30 +a"), "0 start a, 30 stop a");
    EXPECT_EQ(play(Toggle, "100 +a, 0 +a"), "100 start a") << "a press from the past is a bounce";
    // The press of b at 100 does nothing, yet makes the one of a at 110 a bounce.
    EXPECT_EQ(play(Toggle, "0 +a, 100 +b, 110 +a, 200 +a"), "0 start a, 200 stop a") << "an ignored press counts";
    // A start that returned false leaves nothing recording, so a can start at once.
    EXPECT_EQ(play(Toggle, "0 +x, 100 +a"), "0 start x, 100 start a");
}

TEST(ActivationTest, PushToTalk) {
    // A release takes effect 50 ms later, unless a press comes first: at 149 it withdraws the
    // release of 100, and the one of 300 stops at 350. A second release while one is pending stops
    // at once, at 110.
    EXPECT_EQ(play(PushToTalk, "0 +a, 10 -a"), "0 start a, 60 stop a");
    EXPECT_EQ(play(PushToTalk, "0 +a, 100 +a, 200 +b, 300 -b, 400 -a"), "0 start a, 450 stop a");
    EXPECT_EQ(play(PushToTalk, "0 +a, 100 -a, 149 +a, 300 -a"), "0 start a, 350 stop a") << "auto-repeat";
    EXPECT_EQ(play(PushToTalk, "0 +a, 100 -a, 110 -a"), "0 start a, 110 stop a");
}

TEST(ActivationTest, HoldOrToggle) {
    // Held for the threshold of 500 ms or longer, the release stops the recording; after 499 ms it
    // goes on until the next press.
    EXPECT_EQ(play(HoldOrToggle, "0 +a, 500 -a"), "0 start a, 550 stop a");
    EXPECT_EQ(play(HoldOrToggle, "0 +a, 499 -a, 2000 +a, 3000 -a"), "0 start a, 2000 stop a");
    // The press at 310 withdraws the release of 300. Held from 0 to 600 is long enough, while 290
    // ms from 310 would not be.
    EXPECT_EQ(play(HoldOrToggle, "0 +a, 300 -a, 310 +a, 600 -a"), "0 start a, 650 stop a")
        << "timed from the first press";
}

TEST(ActivationTest, TheCommandLineTogglesInAnyModeAndNeverBounces) {
    EXPECT_EQ(play(PushToTalk, "0 !a, 10 !a"), "0 start a, 10 stop a");
    // The release at 20 finds the recording already stopped and must not stop it again.
    EXPECT_EQ(play(PushToTalk, "0 +a, 10 !a, 20 -a"), "0 start a, 10 stop a");
    // A release does not end a recording begun from the command line, but the next press does,
    // even in push-to-talk.
    EXPECT_EQ(play(PushToTalk, "0 !a, 10 -a, 100 +a"), "0 start a, 100 stop a");
}

TEST(ActivationTest, OnePressIsRememberedWhileProcessing) {
    // Two toggles from the command line start and stop a recording, so the script goes on while
    // that one is being processed. Their notes are shortened to "...".
    const auto after_a_stop = [](ShortcutActivation mode, const std::string& script) {
        return replace_all(play(mode, "0 !a, 1 !a, " + script), "0 start a, 1 stop a", "...");
    };
    // The press of b is kept and the later one of a does not replace it. A second press of the
    // same binding, as in the next script, takes the first back.
    EXPECT_EQ(after_a_stop(Toggle, "100 +b, 200 +a, 900 done, 1000 +b"), "..., 900 start b, 1000 stop b");
    EXPECT_EQ(after_a_stop(Toggle, "100 +a, 200 +a, 900 done"), "...");
    EXPECT_EQ(after_a_stop(HoldOrToggle, "100 +a, 200 -a, 900 done, 2000 +a"), "..., 900 start a, 2000 stop a");
    EXPECT_EQ(after_a_stop(HoldOrToggle, "100 +a, 200 -a, 300 +a, 900 done"), "...");
    // The key was held for 600 ms and let go before processing ended, so there is nothing left to
    // record.
    EXPECT_EQ(after_a_stop(HoldOrToggle, "100 +a, 700 -a, 900 done"), "...");
    // The hold counts from the press at 100 and not from the start at 500: at 600 it has lasted
    // 500 ms, so the release stops.
    EXPECT_EQ(after_a_stop(HoldOrToggle, "100 +a, 500 done, 600 -a"), "..., 500 start a, 650 stop a");
    // The release of 200 is still pending at 220 and keeps its deadline of 250.
    EXPECT_EQ(after_a_stop(PushToTalk, "100 +a, 200 -a, 220 done"), "..., 220 start a, 250 stop a");
    EXPECT_EQ(after_a_stop(Toggle, "100 +a, 200 cancel, 900 done"), "...");
    EXPECT_EQ(after_a_stop(Toggle, "100 cancel, 200 +a, 900 done"), "..., 900 start a") << "still busy after a cancel";
}

TEST(ActivationTest, ACancelledRecordingIsNeverStopped) {
    EXPECT_EQ(play(PushToTalk, "0 +a, 100 cancel, 200 -a, 300 +a"), "0 start a, 100 abandon, 300 start a");
    // The cancellation drops the pending release as well, or a stop would follow at 150.
    EXPECT_EQ(play(PushToTalk, "0 +a, 100 -a, 110 cancel, 120 +a"), "0 start a, 110 abandon, 120 start a");
    EXPECT_EQ(play(PushToTalk, "0 cancel"), "");
}

TEST(ActivationTest, AHeldRecordingThatIsCancelledIsHeldUntilItsRelease) {
    // Only the release of a frees it; the one of b at 300 changes nothing.
    EXPECT_EQ(play(PushToTalk, "0 +a, 50 ?, 100 cancel, 200 ?, 300 -b, 400 ?, 500 -a, 600 ?"),
              "0 start a, 50 held, 100 abandon, 200 held after cancel, 400 held after cancel, 600 free");
    EXPECT_EQ(play(Toggle, "0 +a, 100 cancel, 200 ?"), "0 start a, 100 abandon, 200 free");
}

TEST(CoordinatorTest, JudgesAReleaseAtItsDeadline) {
    NotedControl control;
    TranscriptionCoordinator coordinator(control, control.clock);
    coordinator.send_input({.binding_id = "a", .activation = PushToTalk});
    coordinator.send_input({.binding_id = "a", .is_pressed = false, .activation = PushToTalk});
    // Time may move only once the start is noted and the coordinator waits on the clock.
    ASSERT_TRUE(eventually([&] { return control.clock.waiters() == 1 && !control.notes().empty(); }));
    control.clock.advance(50ms);
    EXPECT_TRUE(eventually([&] { return control.notes() == "0 start a, 50 stop a"; })) << control.notes();
}

TEST(CoordinatorTest, AnExceptionEndsTheThreadButNotTheProgram) {
    const CapturedLog log;
    NotedControl control;
    TranscriptionCoordinator coordinator(control, control.clock);
    coordinator.send_input({.binding_id = "throw"});
    EXPECT_TRUE(eventually([&] {
        // Sent again and again, as the test cannot know when the thread has ended. The message
        // appears once a send finds it gone.
        coordinator.send_cancel();
        return log.contains("Transcription coordinator channel closed");
    }));
    EXPECT_TRUE(log.contains("Transcription coordinator panicked: broken"));
}

}  // namespace
}  // namespace quenlix::testing
