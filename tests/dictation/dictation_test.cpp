/*
 * Runs dictations from the shortcut to the paste and checks what was pasted, shown on the overlay,
 * sent as events, logged and stored in the history. A test first sets the settings and the
 * scripted parts, such as native, microphone or on_paste, and then calls dictate(), or toggle()
 * and speak() where it has to act midway. Work goes on in other threads, so log lines and history
 * entries are awaited before they are read. Where the order matters, a gate holds up a call and a
 * clock moved by hand lets a limit run out.
 */
#include "base/file.h"
#include "dictation/dictation_fixture.h"

namespace quenlix::testing {
namespace {

using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::IsEmpty;

TEST_F(DictationTest, TheRewriteIsPastedAndTheTranscriptKeptBesideIt) {
    use_llm();
    dictate();

    EXPECT_THAT(pasted.copy(), ElementsAre("Rewritten."));
    EXPECT_THAT(indicators.overlay.copy(),
                ElementsAre("recording", "ready", "transcribing", "processing", "result: Rewritten."));
    // The entry can arrive after the paste, and at(0) throws on an empty list.
    wait_for_entries(1);
    const HistoryEntry entry = entries().at(0);
    EXPECT_EQ(entry.transcription_text, "batch text");
    EXPECT_EQ(entry.post_processed_text, "Rewritten.");
    EXPECT_EQ(entry.post_process_prompt, "QUENLIX_STYLE: ai\n<transcript>\n${output}\n</transcript>");
    EXPECT_TRUE(entry.post_process_requested);
    EXPECT_FALSE(cancel_key_armed || microphone.is_open());
    // Neither the spoken words nor their rewrite may reach the log.
    EXPECT_FALSE(log.contains("batch text") || log.contains("Rewritten."));
}

TEST_F(DictationTest, TheLivePreviewKeepsTheOverlayAndGivesTheText) {
    native.streams = true;
    must(transcription.load_model("mine"));
    toggle();
    speak();
    // A second toggle before the stream is active would end the recording without a live preview.
    ASSERT_TRUE(eventually([&] { return transcription.live_stream_active(); }));
    toggle();
    wait_until_idle();

    EXPECT_THAT(indicators.overlay.copy(),
                ElementsAre("streaming", "ready", "working: transcribing", "working: polishing", "result: live text"));

    // A preview of nothing but a space counts as no text, so the batch run supplies the result.
    // The Minimal style also swaps "streaming" and the "working" steps for the plain states.
    native.stream_pieces = {" "};
    settings.set(&AppSettings::overlay_style, OverlayStyle::Minimal);
    indicators.overlay.lock()->clear();
    dictate();
    EXPECT_THAT(indicators.overlay.copy(),
                ElementsAre("recording", "ready", "transcribing", "processing", "result: batch text"));
}

TEST_F(DictationTest, APreviewThatTimesOutFailsItsDictationAndLeavesTheEngineToTheNext) {
    native.streams = true;
    // Atomic because the hook runs in another thread: it can sit in the gate while the test goes
    // on.
    std::atomic<bool> aborted = false;
    native.on_call = [&](std::string_view call) {
        if (call == "abort") aborted = true;
        // A final pass far slower than the limit, which ends as aborted, though not at once.
        if (call != "finalize") return VOCALITH_OK;
        // The flag is read only after the gate, so a final pass released after the abort reports
        // itself as aborted.
        gate.pass();
        return aborted ? VOCALITH_ABORTED : VOCALITH_OK;
    };
    must(transcription.load_model("mine"));
    record();
    gate.await();
    // A wait that began after the advance would count its 30s from the later time and not run out,
    // so both waits must have begun first.
    ASSERT_TRUE(eventually([&] { return engine_clock.waiters() == 2; }));
    engine_clock.advance(30s);
    wait_for_log("Transcription failed: Timed out waiting 30s for live transcription to finalize");
    wait_until_idle();
    EXPECT_THAT(events.payloads("transcription-error"),
                ElementsAre("Timed out waiting 30s for live transcription to finalize"));
    EXPECT_TRUE(aborted);

    // The aborted stream still holds the engine when the next dictation wants it.
    record();
    ASSERT_TRUE(eventually([&] { return engine_clock.waiters() == 2; })) << log.text();
    // Only now does the aborted final pass return and give up the engine. The dictation that
    // waited for it must then succeed without a new start.
    gate.open();
    wait_until_idle();
    EXPECT_THAT(pasted.copy(), ElementsAre("batch text"));
    wait_for_entries(2);
    // Entries are listed newest first, so index 1 is the dictation that timed out. It is kept,
    // with an empty text.
    EXPECT_EQ(entries().at(1).transcription_text, "");
}

TEST_F(DictationTest, TheOutputIsMutedBetweenTheTwoSounds) {
    settings.set(&AppSettings::audio_feedback, true);
    settings.set(&AppSettings::mute_while_recording, true);
    toggle();
    speak();
    ASSERT_TRUE(eventually([&] { return output.muted.load(); }));
    // Exactly one sound at the time of muting means that the start sound came before it. The stop
    // sound, in turn, counts as played only with the output audible again.
    EXPECT_EQ(loudspeaker.played().size(), 1U);
    toggle();
    ASSERT_TRUE(eventually([&] { return loudspeaker.played().size() == 2; }));
    EXPECT_FALSE(output.muted);
}

TEST_F(DictationTest, WithoutAModelNothingIsRecordedOrShown) {
    settings.set(&AppSettings::selected_model, "gone");
    toggle();
    wait_for_log("Start for 'transcribe' did not begin recording");
    EXPECT_TRUE(log.contains("Not starting recording: no model can transcribe it (Model not found: gone)"));
    EXPECT_THAT(indicators.overlay.copy(), IsEmpty());
    // The model is checked before the microphone, which is therefore not opened even briefly.
    EXPECT_EQ(microphone.times_opened(), 0);
}

TEST_F(DictationTest, AMicrophoneThatFailsIsReportedAndTheNextPressTriesAgain) {
    microphone.on_open = []() -> Result<void> { return fail("Access is denied."); };
    toggle();
    wait_for_log("did not begin recording");
    EXPECT_EQ(events.payloads("recording-error").at(0)["error_type"], "microphone_permission_denied");
    // The overlay goes up before the microphone has opened, so a failure has to take it down
    // again.
    EXPECT_THAT(indicators.overlay.copy(), ElementsAre("recording", "hidden"));
    EXPECT_EQ(indicators.tray, TrayState::Idle);
    EXPECT_FALSE(cancel_key_armed);

    microphone.on_open = [] { return Result<void>(); };
    dictate();
    EXPECT_THAT(pasted.copy(), ElementsAre("batch text"));
}

// Case does not matter to the sorting, and the detail keeps the text as it came. A failed fetch of
// the config means a missing device only if the text also names CoreAudio; without that it stays
// "unknown".
TEST(RecordingErrorTest, IsSortedByItsText) {
    for (const auto& [text, type] : {std::pair{"NO INPUT DEVICE FOUND", "no_input_device"},
                                     {"Failed to fetch preferred config: CoreAudio", "no_input_device"},
                                     {"Failed to fetch preferred config", "unknown"}}) {
        RecordedEvents events;
        report_recording_error(events, text);
        EXPECT_THAT(events.payloads("recording-error"), ElementsAre(Json{{"error_type", type}, {"detail", text}}));
    }
}

TEST_F(DictationTest, ARecordingWithoutSamplesLeavesNothing) {
    toggle();
    // Nothing is spoken between the two presses, so the recording stops with no samples. Neither
    // an entry nor a sound file may remain.
    toggle();
    wait_for_log("Recording produced no audio samples");
    wait_until_idle();
    EXPECT_THAT(entries(), IsEmpty());
    EXPECT_THAT(must(list_folder(paths.recordings_dir())), IsEmpty());
}

TEST_F(DictationTest, AnEmptyTranscriptIsStoredButNotPasted) {
    native.text = "";
    dictate();
    wait_for_entries(1);
    EXPECT_THAT(pasted.copy(), IsEmpty());
    EXPECT_EQ(indicators.overlay_now(), "hidden");
}

TEST_F(DictationTest, TheTextIsPastedEvenWhenTheHistoryCannotKeepIt) {
    // SQLite refuses a file that does not begin with its header, so the entry cannot be saved.
    must(write_file(paths.app_data_dir / "history.db", std::string(200, 'x')));
    dictate();
    wait_for_log("Failed to save history entry: file is not a database");

    // Without its folder the sound file cannot be written either. Both dictations must still paste
    // their text.
    must(remove_path(paths.recordings_dir()));
    dictate();
    EXPECT_TRUE(log.contains("Failed to save WAV file: "));
    EXPECT_THAT(pasted.copy(), ElementsAre("batch text", "batch text"));
}

TEST_F(DictationTest, TheOverlayShowsAScriptsResultAndHidesAfterAFailedPaste) {
    // The result of a script takes the place of the dictated text on the overlay.
    on_paste = [](const auto&) { return PasteOutcome{.script_result = "sent"}; };
    dictate();
    EXPECT_EQ(indicators.overlay_now(), "result: sent");

    on_paste = [](const auto&) { return fail("no clipboard"); };
    dictate();
    EXPECT_EQ(indicators.overlay_now(), "hidden");
    // The event carries a null payload; the reason for the failure is not part of it.
    EXPECT_THAT(events.payloads("paste-error"), ElementsAre(Json()));
    wait_for_entries(2);
}

TEST_F(DictationTest, AnUnreadPasteIsAFailedPasteThatKeepsItsEntry) {
    // Unread is no error from the paste itself, yet it is treated like one: the event is sent and
    // the overlay hides without a result. The transcript stays in the history.
    on_paste = [](const auto&) { return PasteOutcome{.delivery = Delivery::Unread}; };
    dictate();
    EXPECT_TRUE(log.contains("Text not pasted: the focused application did not read it from the clipboard in time"));
    EXPECT_FALSE(log.contains("Text pasted successfully"));
    EXPECT_THAT(events.payloads("paste-error"), ElementsAre(Json()));
    EXPECT_THAT(indicators.overlay.copy(), ElementsAre("recording", "ready", "transcribing", "processing", "hidden"));
    wait_for_entries(1);
    EXPECT_EQ(entries().at(0).transcription_text, "batch text");
}

TEST_F(DictationTest, APasteWatchedInTheBackgroundClaimsNoSuccess) {
    on_paste = [](const auto&) { return PasteOutcome{.delivery = Delivery::Watched}; };
    dictate();
    wait_for_log("the read is watched in the background");
    // The outcome is still open when the dictation ends, so the log may claim neither success nor
    // failure.
    EXPECT_FALSE(log.contains("Text pasted successfully"));
    EXPECT_FALSE(log.contains("Text not pasted"));
    wait_for_entries(1);
}

// The system may have handed the text to the application from a copy that it kept for a clipboard history.
TEST_F(DictationTest, APasteThatMayHaveLandedUnseenIsShownAsAResult) {
    on_paste = [](const auto&) { return PasteOutcome{.delivery = Delivery::Unconfirmed}; };
    dictate();
    // Unconfirmed lies between success and failure: the text is shown so that it is not lost from
    // view, but no paste-error is sent.
    EXPECT_EQ(indicators.overlay_now(), "result: batch text");
    EXPECT_TRUE(log.contains("Text pasted as far as can be told"));
    EXPECT_FALSE(log.contains("Text not pasted"));
    EXPECT_THAT(events.payloads("paste-error"), ElementsAre());
}

TEST_F(DictationTest, ALatePasteLeavesTheNextRecordingOnShow) {
    on_paste = [&](const auto&) {
        // Holds the first paste until the second recording is under way, so that its end falls
        // into that recording.
        gate.pass();
        return PasteOutcome{};
    };
    record();
    gate.await();
    toggle();
    speak();
    gate.open();
    wait_for_log("Text pasted successfully");
    // Watches for 50ms that the tray does not leave Recording. The end of the old paste must not
    // reset what belongs to the new dictation.
    EXPECT_FALSE(eventually([&] { return indicators.tray != TrayState::Recording; }, 50ms));
    EXPECT_EQ(indicators.overlay_now(), "ready");
}

TEST_F(DictationTest, APasteWaitsForTheNextShortcutUntilNoKeyIsDown) {
    keyboard.down = true;
    hold_the_next_shortcut();
    const int waits = clock.waits_begun();
    clock.advance(1h);
    // A new wait shows that the paste woke up after the hour, found the key still down and went
    // back to waiting. Without this, the empty list below could just mean that it had not looked
    // yet.
    ASSERT_TRUE(eventually([&] { return clock.waits_begun() > waits; }));
    EXPECT_THAT(pasted.copy(), IsEmpty()) << "the recording shows what the paste waits for";

    // The release was lost.
    keyboard.down = false;
    EXPECT_LE(time_until_pasted(1s), 20ms);
    EXPECT_EQ(pasted.copy().size(), 1U);
    // The time in the log is the hour advanced above plus 10ms, which fits the limit of 20ms for
    // noticing that the key is up.
    wait_for_log("No release of the dictation shortcut came in 3600.01s, but no key is down: pasting");
}

TEST_F(DictationTest, OtherBindingsAreOnlyLogged) {
    dictation.handle_shortcut_event("test", "f1", true);
    dictation.handle_shortcut_event("old", "f2", false);
    dictation.handle_shortcut_event(kCancelBindingId, "escape", true);
    EXPECT_THAT(log.text(), HasSubstr("Shortcut ID 'test': Started - f1 (App: Quenlix)"));
    EXPECT_THAT(log.text(), HasSubstr("shortcut ID 'old'. Shortcut: 'f2', Pressed: false"));
    // A cancel without a recording must not raise the generation.
    EXPECT_EQ(audio.cancel_generation(), 0U) << "nothing was recording";
}

}  // namespace
}  // namespace quenlix::testing
