/*
 * Checks when the manager loads, reloads, keeps and frees a model. A background load takes a
 * single loading slot, and transcriptions wait for it to end. Results are read from the
 * "model-state-changed" events and from the library's recorded calls, where "free model" marks the
 * moment that the native model is really gone. The unloading tests move a fake clock in steps of
 * ten seconds to wake the idle watcher.
 */
#include "transcription_fixture.h"

namespace quenlix::testing {
namespace {

using ::testing::ElementsAre;
using ::testing::StartsWith;

using Loading = TranscriptionTest;

TEST_F(Loading, LoadsTheSelectedModelOnceUntilAReloadIsRequested) {
    hold("load");
    manager.initiate_model_load();
    ASSERT_TRUE(reaches_the_hold());
    // The second request falls into the held load and is ignored, which the single
    // "loading_started" below confirms. The slot is taken for others as well.
    manager.initiate_model_load();
    EXPECT_FALSE(manager.try_start_loading());
    EXPECT_FALSE(manager.is_model_loaded());
    // Started while the load is held, the transcription waits for the model and does not fail for
    // lack of one.
    auto text = transcribe_in_background();
    release();

    EXPECT_EQ(text.get(), "batch text");
    EXPECT_THAT(state_events(), ElementsAre("loading_started first", "loading_completed first First"));
    EXPECT_EQ(manager.bound_backend(), "scripted");
    EXPECT_TRUE(models.info("first").supports_streaming);
    EXPECT_THAT(models.info("first").supported_languages, ElementsAre("en", "de", "zh"));

    // A request for a reload is used up by one load: the turns give 0, 1 and 0 loads. The record
    // is cleared at each turn so that the counts don't add up.
    for (const bool reload : {false, true, false}) {
        if (reload) manager.request_reload();
        library.recorded.lock()->clear();
        manager.initiate_model_load();
        EXPECT_EQ(transcribe(), "batch text");
        EXPECT_EQ(library.count("load"), reload ? 1u : 0u);
    }
}

TEST_F(Loading, KeepsAReloadThatIsRequestedDuringALoad) {
    hold("load");
    manager.initiate_model_load();
    ASSERT_TRUE(reaches_the_hold());
    // The running load may have begun with older settings, so its end must not clear the request.
    // The next initiation therefore loads once more, two loads in all.
    manager.request_reload();
    manager.initiate_model_load();
    release();
    transcribe();

    manager.initiate_model_load();
    transcribe();
    EXPECT_EQ(library.count("load"), 2u);
}

TEST_F(Loading, KeepsTheOldModelOnlyWhenTheNewOneIsNotEvenThere) {
    must(manager.load_model("first"));
    models.events.clear();
    // These two fail before anything is freed, so "first" stays in use. The events carry a display
    // name only for a model that the registry knows.
    EXPECT_EQ(error_of(manager.load_model("nope")), "Model not found: nope");
    EXPECT_EQ(error_of(manager.load_model("small")), "Model not downloaded");
    EXPECT_EQ(manager.current_model_id(), "first");
    EXPECT_THAT(state_events(),
                ElementsAre("loading_started nope", "loading_failed nope Model not found: nope",
                            "loading_started small", "loading_failed small Whisper Small Model not downloaded"));

    // From here the new model's file is really opened, and the old model has been given up by
    // then: after the failure none is loaded.
    library.fail("load", VOCALITH_BAD_MODEL_FILE);
    EXPECT_THAT(error_of(manager.load_model("second")),
                StartsWith("Failed to load whisper model second: model load failed: "));
    EXPECT_EQ(manager.current_model_id(), std::nullopt);

    // The model itself has loaded by the time its session fails, so it must be freed again, as the
    // last call shows.
    library.fail("session", VOCALITH_OUT_OF_MEMORY);
    EXPECT_EQ(error_of(manager.load_model("second")),
              "Failed to create session for whisper model second: out of memory: session init: scripted (status 7)");
    EXPECT_EQ(library.calls().back(), "free model");
}

TEST_F(Loading, AnExceptionInTheBackgroundIsAFailedLoad) {
    throw_in("load");
    manager.initiate_model_load();
    EXPECT_EQ(transcribe(), "error: Model is not loaded for transcription.");
    EXPECT_EQ(state_events().back(), "loading_failed first First Engine panicked: boom");
    // The exception must not leave the slot taken, or no later load could start.
    EXPECT_TRUE(manager.try_start_loading());
}

TEST_F(Loading, AnEngineInUseIsFreedOnItsReturnWhenTheModelHasChanged) {
    must(manager.load_model("first"));
    hold("run");
    auto text = transcribe_in_background();
    ASSERT_TRUE(reaches_the_hold());
    EXPECT_EQ(transcribe(),
              "error: Model is loaded but in use by another transcription. Please try again when it has finished.");
    // The new model takes over while the old engine is still lent to the held run. The old one
    // cannot be freed yet, hence no "free model" until the run has returned it.
    must(manager.load_model("second"));
    EXPECT_EQ(library.count("free model"), 0u);
    release();

    EXPECT_EQ(text.get(), "batch text");
    EXPECT_TRUE(log.contains("dropping stale engine (was 'first')"));
    EXPECT_EQ(library.count("free model"), 1u);
    EXPECT_EQ(manager.current_model_id(), "second");
    EXPECT_TRUE(manager.is_model_loaded());
}

class Unloading : public TranscriptionTest {
protected:
    /// Lets the idle watcher wake `count` times, and waits until it sleeps again.
    void tick(int count) {
        for (; count > 0; --count) {
            ASSERT_TRUE(eventually([&] { return clock.waiters() == 1; }));
            // Read before the clock moves. A wait begun after that proves that the watcher has
            // woken, done its check and gone back to sleep.
            const int before = clock.waits_begun();
            clock.advance(10s);
            ASSERT_TRUE(eventually([&] { return clock.waits_begun() > before; }));
        }
    }
};

TEST_F(Unloading, FollowsTheIdleLimitAndSparesARecording) {
    must(manager.load_model("first"));
    settings.set(&AppSettings::model_unload_timeout, ModelUnloadTimeout::Never);
    tick(3);
    // The limit is 120 seconds, and each tick is 10. The 150 seconds of recording don't count as
    // idle, nor do the 60 after it reach the limit. The transcription starts the count anew, and
    // 12 ticks make exactly 120, which is not yet over.
    settings.set(&AppSettings::model_unload_timeout, ModelUnloadTimeout::Min2);
    is_recording = true;
    tick(15);
    is_recording = false;
    tick(6);
    transcribe();
    tick(12);
    EXPECT_TRUE(manager.is_model_loaded());

    models.events.clear();
    // The first of these ticks makes 130 seconds and unloads. The other two find nothing to
    // unload, so there is one event only.
    tick(3);
    EXPECT_FALSE(manager.is_model_loaded());
    EXPECT_THAT(state_events(), ElementsAre("unloaded"));
    EXPECT_TRUE(log.contains("Model idle for 130s (limit: 120s), unloading"));
}

TEST_F(Unloading, ImmediatelyMeansAfterEachUse) {
    settings.set(&AppSettings::model_unload_timeout, ModelUnloadTimeout::Immediately);
    // Without a loaded model there is nothing to unload, and no event is sent.
    manager.maybe_unload_immediately("cancellation");
    EXPECT_THAT(state_events(), ElementsAre());

    must(manager.load_model("first"));
    // The watcher leaves this setting alone: the model outlasts 20 idle seconds and goes only
    // after a use, of which empty audio is one.
    tick(2);
    EXPECT_EQ(transcribe(), "batch text");
    EXPECT_EQ(library.calls().back(), "free model");

    must(manager.load_model("first"));
    EXPECT_EQ(must(manager.transcribe({})), "");
    EXPECT_TRUE(log.contains("Immediately unloading model after empty audio"));
    EXPECT_EQ(manager.current_model_id(), std::nullopt);
}

}  // namespace
}  // namespace quenlix::testing
