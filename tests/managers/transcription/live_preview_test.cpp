/*
 * Drives the live preview: a stream starts, blocks of samples are fed to it, and finishing returns
 * its final text or nothing, in which case a batch run takes over. The stream's worker borrows the
 * engine from the manager, so much of what is checked is when the engine comes back. Tests hold or
 * fail chosen library calls, then compare the order of the recorded calls and the text events
 * shown. Time comes from the fake clock, so the long waits pass at once.
 */
#include "transcription_fixture.h"

namespace quenlix::testing {
namespace {

using ::testing::ElementsAre;

class Preview : public TranscriptionTest {
protected:
    // No model has to be loaded: the blocks fed before the stream begins are kept for it.
    void speak(int blocks) {
        manager.start_stream();
        for (; blocks > 0; --blocks) manager.feed_live_preview(samples);
    }

    /// The text, "none", or "error: " and the message.
    std::string finish() {
        const auto text = manager.finish_live_preview();
        // There are two layers: the outer one holds an error, the inner one is empty when the
        // preview has no text to offer.
        return text ? text->value_or("none") : "error: " + text.error();
    }

    /// The library's calls from the stream's begin on, by name.
    std::vector<std::string> stream_calls() const {
        std::vector<std::string> names;
        for (const std::string& call : library.calls()) {
            // Calls are dropped until the first "begin". From then on `names` is not empty, so
            // everything is kept, cut before its arguments: "begin task=0 language=de" becomes
            // "begin".
            if (call.starts_with("begin") || !names.empty()) names.push_back(call.substr(0, call.find(" task=")));
        }
        return names;
    }

    // Each event as "committed|tentative", so "try| quenlics" has one settled piece and one that
    // may still change.
    std::vector<std::string> shown() const {
        std::vector<std::string> texts;
        for (const Json& event : models.events.payloads("stream-text-event")) {
            texts.push_back(*string_member(event, "committed") + "|" + *string_member(event, "tentative"));
        }
        return texts;
    }
};

TEST_F(Preview, WaitsForTheLoadShowsEachChangeAndEndsWithTheCleanedText) {
    EXPECT_EQ(finish(), "none");
    settings.set(&AppSettings::custom_words, {"Quenlix"});
    settings.set(&AppSettings::selected_language, "de");
    library.stream_pieces = {"try", " quenlics"};
    // The load is held so that the stream is requested and fed before there is an engine. It
    // becomes active only after the release.
    hold("load");
    manager.initiate_model_load();
    speak(3);
    EXPECT_FALSE(manager.live_stream_active());
    release();

    ASSERT_TRUE(eventually([&] { return manager.live_stream_active(); }));
    EXPECT_TRUE(manager.is_model_loaded());
    // A second start is refused with a log line and does not disturb the running stream, whose
    // text still arrives below.
    manager.start_stream();
    EXPECT_TRUE(log.contains("start_stream called while a stream worker is already active"));

    EXPECT_EQ(finish(), "try Quenlix");
    // Three blocks give two events, as the third changes no text. The events show the words
    // uncorrected: the custom word is applied to the final text only.
    EXPECT_THAT(shown(), ElementsAre("try| quenlics", "try quenlics|"));
    EXPECT_EQ(library.last("begin"), "begin task=0 language=de target=- prompt=-");
    EXPECT_FALSE(manager.live_stream_active());

    // The unload setting applies to a preview as to a batch run: the model goes once the final
    // text is out.
    settings.set(&AppSettings::model_unload_timeout, ModelUnloadTimeout::Immediately);
    speak(1);
    EXPECT_EQ(finish(), "try Quenlix");
    EXPECT_FALSE(manager.is_model_loaded());
}

TEST_F(Preview, LeavesTheRecordingToABatchRunWhenAnythingFails) {
    speak(1);
    EXPECT_EQ(finish(), "none") << "without a model";

    must(manager.load_model("first"));
    // Whichever step fails, the preview ends without text or error and hands the engine back, so
    // that the batch run right after it succeeds.
    for (const char* call : {"begin", "feed", "finalize"}) {
        library.fail(call, VOCALITH_BACKEND_ERROR);
        speak(2);
        EXPECT_EQ(finish(), "none") << call;
        EXPECT_EQ(transcribe(), "batch text") << call;
    }

    library.streams = false;
    speak(2);
    EXPECT_EQ(finish(), "none");
    EXPECT_EQ(transcribe(), "batch text");
    // The three begins are those of the loop. A model that cannot stream is never asked to begin.
    EXPECT_EQ(library.count("begin"), 3u);
}

TEST_F(Preview, AnExceptionUnloadsTheModel) {
    must(manager.load_model("first"));
    // Unlike a failure status, an exception costs the model: it is unloaded, and the event carries
    // the message.
    throw_in("feed");
    speak(1);
    EXPECT_EQ(finish(), "none");
    EXPECT_EQ(state_events().back(), "unloaded Engine panicked: boom");
    EXPECT_FALSE(manager.is_model_loaded());
}

TEST_F(Preview, CancellingSkipsTheBacklogAndReturnsTheEngine) {
    must(manager.load_model("first"));
    hold("feed");
    // One block is stuck in the held feed and four wait behind it. Cancelling must drop those
    // four, so the count of feeds stays at one.
    speak(5);
    ASSERT_TRUE(reaches_the_hold());
    manager.cancel_live_preview();
    EXPECT_FALSE(manager.live_stream_active());
    EXPECT_EQ(library.count("abort"), 1u) << "the pass in flight ends early";
    EXPECT_EQ(finish(), "none");
    release();

    // The engine returns on the worker's own time after the release, so the batch run is tried
    // until it succeeds.
    EXPECT_TRUE(eventually([&] { return transcribe() == "batch text"; }));
    EXPECT_EQ(library.count("feed"), 1u);
    EXPECT_EQ(library.count("finalize"), 0u);
}

TEST_F(Preview, FinishingStopsThePreviewThatAFeedRunsAndAnyThatWouldFollow) {
    must(manager.load_model("first"));
    // The callback runs on both the worker's and the test's threads, hence the atomics.
    std::atomic<bool> previews_stopped = false;
    library.on_call = [&](std::string_view call) {
        if (call == "stop previews") previews_stopped = true;
        // Like a preview pass, the first feed runs until it is stopped.
        if (call == "feed" && !is_holding.exchange(true))
            std::ignore = eventually([&] { return previews_stopped.load(); });
        return VOCALITH_OK;
    };
    speak(3);
    ASSERT_TRUE(reaches_the_hold());
    EXPECT_EQ(finish(), "live text");
    // The first feed can only end once the previews are stopped, so this order shows that
    // finishing stops them without waiting for the feed. The two blocks left are still fed before
    // the finalize.
    EXPECT_THAT(stream_calls(), ElementsAre("begin", "feed", "stop previews", "feed", "feed", "finalize", "reset"));
}

TEST_F(Preview, TheRecordingsEndStopsThePreviewsBeforeTheLastSamplesAndTheFinish) {
    must(manager.load_model("first"));
    std::atomic<bool> previews_stopped = false;
    library.on_call = [&](std::string_view call) {
        if (call == "stop previews") previews_stopped = true;
        if (call == "feed" && !is_holding.exchange(true)) {
            std::ignore = eventually([&] { return previews_stopped.load(); });
        }
        return VOCALITH_OK;
    };
    speak(1);
    ASSERT_TRUE(reaches_the_hold());
    manager.stop_live_previews();
    manager.feed_live_preview(samples);
    // Finishing only after the second feed keeps the order fixed: the second "stop previews" then
    // falls behind that feed. The empty feed is recorded under a name of its own and does not
    // count here.
    ASSERT_TRUE(eventually([&] { return library.count("feed") == 2; }));
    EXPECT_EQ(finish(), "live text");
    // The empty feed gives back the previews' memory while the recorder still takes the last samples.
    EXPECT_THAT(stream_calls(), ElementsAre("begin", "feed", "stop previews", "empty feed", "feed", "stop previews",
                                            "finalize", "reset"));
}

TEST_F(Preview, AFinishBeforeTheStreamBeginsStopsItsPreviewsFromTheStart) {
    hold("load");
    manager.initiate_model_load();
    speak(2);
    auto text = std::async(std::launch::async, [this] { return finish(); });
    // One waiter is the manager's idle watcher, the other is `finish`. With both asleep, the
    // finish is known to have been requested before the load may go on.
    ASSERT_TRUE(eventually([&] { return clock.waiters() == 2; }));
    release();
    EXPECT_EQ(text.get(), "live text");
    EXPECT_THAT(stream_calls(), ElementsAre("begin", "stop previews", "feed", "feed", "finalize", "reset"));
}

TEST_F(Preview, GivesUpWaitingAfterThirtySecondsAbortsTheStreamAndLendsTheEngineOnceItIsBack) {
    must(manager.load_model("first"));
    std::atomic<bool> aborted = false;
    // Here the abort does not end the call by itself. It only decides the status that the call
    // returns after the release, so the worker keeps the engine beyond the time limit.
    library.on_call = [&](std::string_view call) {
        if (call == "abort") aborted = true;
        // A final pass far slower than the limit, which the abort ends once the test releases it.
        if (call == "finalize") {
            is_holding = true;
            released.wait(false);
            return aborted ? VOCALITH_ABORTED : VOCALITH_OK;
        }
        return VOCALITH_OK;
    };
    speak(1);
    ASSERT_TRUE(eventually([&] { return library.count("feed") == 1; }));
    auto text = std::async(std::launch::async, [this] { return finish(); });
    ASSERT_TRUE(reaches_the_hold());
    // The clock may move only when `finish` is asleep on it, or the thirty seconds would pass
    // before its wait began.
    ASSERT_TRUE(eventually([&] { return clock.waiters() == 2; }));
    clock.advance(30s);
    EXPECT_EQ(text.get(), "error: Timed out waiting 30s for live transcription to finalize");
    EXPECT_FALSE(manager.live_stream_active());
    EXPECT_TRUE(aborted);

    // The next dictation's preview is refused, and its transcription waits for the engine, though not for ever.
    speak(1);
    EXPECT_TRUE(log.contains("start_stream called while a stream worker is already active"));
    EXPECT_EQ(finish(), "none");
    auto late = transcribe_in_background();
    ASSERT_TRUE(eventually([&] { return clock.waiters() == 2; }));
    // Ten seconds is as long as a transcription waits for an engine that an abandoned stream still
    // holds. The second attempt is released within that time and gets it.
    clock.advance(10s);
    EXPECT_EQ(late.get(),
              "error: Model is loaded but in use by another transcription. Please try again when it has finished.");

    auto next = transcribe_in_background();
    ASSERT_TRUE(eventually([&] { return clock.waiters() == 2; }));
    release();
    EXPECT_EQ(next.get(), "batch text");
    EXPECT_TRUE(log.contains("Live preview stopped before its final text"));
    // There is one "run" only: the transcription that gave up never reached the library, and the
    // refused preview began no stream.
    EXPECT_THAT(stream_calls(), ElementsAre("begin", "feed", "stop previews", "finalize", "abort", "reset", "run"));
}

TEST_F(Preview, ALiveStreamKeepsTheEngineFromATranscription) {
    must(manager.load_model("first"));
    speak(1);
    ASSERT_TRUE(eventually([&] { return manager.live_stream_active(); }));
    // The clock is not moved here: while the stream is live, a transcription is refused without
    // waiting.
    EXPECT_EQ(transcribe(),
              "error: Model is loaded but in use by another transcription. Please try again when it has finished.");
    EXPECT_EQ(finish(), "live text");
}

TEST_F(Preview, ConvertsTheScriptOnceTheTextTurnsOutToBeChinese) {
    settings.set(&AppSettings::chinese_script, ChineseScript::Simplified);
    library.stream_pieces = {"這個", "問題", "我們今天下午開會的時候再討論吧"};
    must(manager.load_model("first"));
    speak(2);
    EXPECT_EQ(finish(), "这个问题我们今天下午开会的时候再讨论吧");
    // The first two pieces are too little to tell the language, so they are shown as they came.
    // Once the third settles it, the committed part is converted as well, although it was already
    // shown in the other script.
    EXPECT_THAT(shown(), ElementsAre("這個|問題", "这个问题|我们今天下午开会的时候再讨论吧"));
}

TEST_F(Preview, ConvertsMixedChineseAsTheFinalTextIs) {
    settings.set(&AppSettings::chinese_script, ChineseScript::Traditional);
    library.stream_pieces = {"我想用", " GitHub", " 提交代码"};
    must(manager.load_model("first"));
    speak(2);
    EXPECT_EQ(finish(), "我想用 GitHub 提交代碼");
    // The last event, with its two parts joined, equals the final text. Latin words within the
    // sentence do not keep the Chinese around them from being converted.
    EXPECT_THAT(shown(), ElementsAre("我想用| GitHub", "我想用 GitHub| 提交代碼"));
}

}  // namespace
}  // namespace quenlix::testing
