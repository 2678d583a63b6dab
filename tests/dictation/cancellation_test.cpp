/*
 * Cancels a dictation at each stage, from the press still queued to the paste, and checks that
 * nothing of it remains. The tests bring the dictation to a chosen spot, mostly by a `Gate`, a log
 * line or a reply that stalls, cancel it there and let it go on. Most then call `expect_no_trace`,
 * which runs a second dictation on the same objects. The last two tests look at pastes instead:
 * how long one waits for a held shortcut, and what a cancellation does to those under way.
 */
#include "dictation/dictation_fixture.h"

namespace quenlix::testing {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

class CancellationTest : public DictationTest {
protected:
    /// Nothing is left of the cancelled dictation, and it does not get in the way of the next one.
    void expect_no_trace() {
        ASSERT_TRUE(eventually([&] { return !microphone.is_open() && indicators.overlay_now() == "hidden"; }));
        wait_until_idle();
        EXPECT_FALSE(cancel_key_armed);
        EXPECT_THAT(events.payloads("transcription-error"), IsEmpty());

        // Takes back what a test has set, or the next dictation would sit in an hour of extra
        // buffer or ask the LLM that stalls.
        settings.set(&AppSettings::extra_recording_buffer_ms, 0);
        settings.set(&AppSettings::post_process_models, {});
        native.text = "the next";
        dictate();
        EXPECT_THAT(pasted.copy(), ElementsAre("the next"));
        // Exactly one entry, that of the second dictation, so the cancelled one has written none.
        wait_for_entries(1);
        // Only an entry keeps its recording.
        const auto recordings = must(list_folder(paths.recordings_dir()));
        ASSERT_EQ(recordings.size(), 1U);
        EXPECT_EQ(recordings[0].name, entries().at(0).file_name);
    }
};

TEST_F(CancellationTest, ByTheKeyWhileRecording) {
    settings.set(&AppSettings::model_unload_timeout, ModelUnloadTimeout::Immediately);
    must(transcription.load_model("mine"));
    toggle();
    speak();
    dictation.handle_shortcut_event(kCancelBindingId, "escape", true);
    // Checked without waiting: with `Immediately`, the model must be gone by the time the
    // cancellation returns.
    EXPECT_FALSE(transcription.is_model_loaded());
    EXPECT_THAT(must(list_folder(paths.recordings_dir())), IsEmpty());
    expect_no_trace();
}

TEST_F(CancellationTest, WhileTheMicrophoneOpens) {
    // Once opened, the gate stays open, so the second dictation passes here without a stop.
    microphone.on_open = [&] {
        gate.pass();
        return Result<void>();
    };
    toggle();
    gate.await();
    // On a thread of its own, so that the test can open the gate while the cancellation is under
    // way, even if that has to wait for the microphone.
    std::jthread canceller([&] { dictation.cancel_active_operation(); });
    wait_for_log("Initiating operation cancellation");
    gate.open();
    canceller.join();
    expect_no_trace();
}

TEST_F(CancellationTest, WhileThePressIsStillQueued) {
    // The coordinator is held by a start that has failed, so the cancellation overtakes the press behind it.
    const auto started = std::make_shared<std::atomic<bool>>(false);
    set_log_sink([this, started](const LogRecord& record) {
        if (record.message.starts_with("No action in ACTION_MAP")) gate.pass();
        if (record.message.starts_with("TranscribeAction::start completed")) *started = true;
    });
    dictation.toggle_from_command_line("unknown");
    gate.await();
    toggle();
    dictation.cancel_active_operation();
    gate.open();
    // Waits until the queued press has had its turn. Before that the program looks idle, and the
    // checks would pass too early.
    ASSERT_TRUE(eventually([&] { return started->load(); }));
    expect_no_trace();
}

TEST_F(CancellationTest, InTheExtraBuffer) {
    // An hour, so that only the cancellation can end the buffer within the test.
    settings.set(&AppSettings::extra_recording_buffer_ms, 3'600'000);
    record();
    wait_for_log("Extra recording buffer");
    dictation.cancel_active_operation();
    expect_no_trace();
}

TEST_F(CancellationTest, WhileAnEngineRunsThatThenFails) {
    native.on_call = [this, runs = 0](std::string_view call) mutable {
        // Counts only the calls of "run": the first is held and fails, the later ones succeed for
        // the second dictation. The failure comes after the cancellation and must not be announced
        // as a transcription error.
        if (call != "run" || ++runs > 1) return VOCALITH_OK;
        gate.pass();
        return VOCALITH_BACKEND_ERROR;
    };
    record();
    gate.await();
    dictation.cancel_active_operation();
    gate.open();
    wait_for_log("cancelled before output handling");
    expect_no_trace();
}

TEST_F(CancellationTest, WhileTheLlmIsSilent) {
    use_llm();
    std::atomic<bool> hung_up = false;
    on_llm_request = [&](Reply& reply) {
        reply.stall();
        hung_up = true;
    };
    record();
    ASSERT_TRUE(eventually([&] { return llm.requests().size() == 1; }));
    dictation.cancel_active_operation();
    // Shows that the stalled request has ended, and keeps `hung_up` alive until the server's
    // thread has written to it.
    ASSERT_TRUE(eventually([&] { return hung_up.load(); }));
    expect_no_trace();
}

/// The held shortcut's recording cancelled once it hears, or one that never began since the microphone failed, as where
/// the cancellation overtakes the start.
class CancelledHoldTest : public CancellationTest, public ::testing::WithParamInterface<NextRecording> {};

TEST_P(CancelledHoldTest, APasteWaitsForTheShortcutOfACancelledRecordingOnlyAFewSeconds) {
    keyboard.down = true;
    hold_the_next_shortcut(GetParam());
    dictation.handle_shortcut_event(kCancelBindingId, "escape", true);
    wait_for_log("a paste waits for its release");
    // The release never comes, and the system reports a key down all along.
    const Duration waited = time_until_pasted(10s);
    EXPECT_GE(waited, 5s);
    EXPECT_LE(waited, 5s + 100ms);
    EXPECT_EQ(pasted.copy().size(), 1U);
    wait_for_log("No release of the cancelled recording's shortcut came in 5s: pasting all the same");
}

INSTANTIATE_TEST_SUITE_P(BegunOrNot, CancelledHoldTest,
                         ::testing::Values(NextRecording::Begins, NextRecording::NeverBegins));

TEST_F(CancellationTest, EndsAHangingPasteAndSkipsTheOneBehindItButTheirEntriesStay) {
    on_paste = [](const std::stop_token& stop) {
        // Ends early only through the stop token, so the paste hangs until the cancellation
        // reaches it.
        system_clock().sleep_for(1h, stop);
        return fail("killed");
    };
    record();
    ASSERT_TRUE(eventually([&] { return pasted.copy().size() == 1; }));
    // This one is transcribed while the first paste hangs, and its own paste has to wait behind
    // it.
    record();
    wait_for_entries(2);
    dictation.cancel_active_operation();
    wait_for_log("cancelled before paste");
    // A paste ended by the cancellation is no error to report, although it returned "killed". The
    // count stays at 1, as the second text was never handed over.
    EXPECT_THAT(events.payloads("paste-error"), IsEmpty());
    EXPECT_EQ(pasted.copy().size(), 1U);
}

}  // namespace
}  // namespace quenlix::testing
