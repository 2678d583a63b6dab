/*
 * Drives the recorder through opening, recording, stopping and closing with a scripted microphone
 * and a fake clock. Samples fed to the microphone reach a worker, which passes them to the sink
 * and gathers the recording that stop() returns. Because the worker runs on its own thread, the
 * tests synchronise through futures, log messages or a latch. Recording needs an open recorder,
 * and a failed stream is replaced by opening again.
 */
#include "audio_toolkit/audio/recorder.h"

#include <cmath>
#include <latch>

#include <gmock/gmock.h>

#include "audio_toolkit/vad/spectral_vad.h"
#include "support/captured_log.h"
#include "support/eventually.h"
#include "support/fake_clock.h"
#include "support/results.h"
#include "support/scripted_audio.h"
#include "support/signals.h"

namespace quenlix::testing {
namespace {

class Recorder : public ::testing::Test {
protected:
    AudioRecorder make(RecorderCallbacks callbacks = {}, VadGate gate = {}) {
        return AudioRecorder(host, clock, std::move(gate), std::move(callbacks));
    }

    // These members outlive the recorders, which are locals of the tests.
    CapturedLog log;
    FakeClock clock;
    ScriptedHost host;
    // Declared after the host, because its initialiser calls it and members are initialised in
    // declaration order.
    ScriptedDevice& microphone = host.add_microphone("microphone");
    // Ten whole frames of 480 samples, so a recording of it needs no padding and can be compared
    // for equality.
    const Samples sound = white_noise(0.1F, 4800);
};

TEST_F(Recorder, RecordsFromStartToStopOnly) {
    // Declared before the recorder, so that the callbacks' captured references stay valid until it
    // is destroyed.
    Samples sunk;
    int level_updates = 0;
    AudioRecorder recorder = make({[&](const BandLevels&) { ++level_updates; },
                                   [&](auto samples) { sunk.insert(sunk.end(), samples.begin(), samples.end()); }});
    EXPECT_EQ(error_of(recorder.start(VadMode::Off)), "Recorder is not open");
    must(recorder.open(nullptr));
    // Opening an open recorder succeeds without touching the device again.
    must(recorder.open(nullptr));
    EXPECT_EQ(microphone.times_opened(), 1);

    microphone.feed(Samples(100, 1.0F));
    // Waits until the worker has seen the idle samples. Otherwise they might still be queued when
    // the recording starts and end up in it.
    ASSERT_TRUE(eventually([&] { return log.contains("first audio samples arrived"); }));
    for (int round = 0; round < 2; ++round) {
        sunk.clear();
        auto first_samples = must(recorder.start(VadMode::Normal));
        microphone.feed(sound);
        EXPECT_TRUE(first_samples.get());
        EXPECT_EQ(must(recorder.stop()), sound);
        // The sink runs on the worker, so its buffer is read only after stop() has returned and
        // cleared only before the next start().
        EXPECT_EQ(sunk, sound);
    }
    // The counter is not reset between rounds, so this total covers both.
    EXPECT_EQ(level_updates, 12);

    recorder.close();
    EXPECT_FALSE(microphone.is_open());
    EXPECT_EQ(error_of(recorder.stop()), "Recorder is not open");
}

TEST_F(Recorder, TellsWhenARecordingEndsBeforeItsFirstSamples) {
    AudioRecorder recorder = make();
    must(recorder.open(nullptr));
    auto replaced = must(recorder.start(VadMode::Off));
    auto stopped = must(recorder.start(VadMode::Off));
    EXPECT_TRUE(must(recorder.stop()).empty());
    auto closed = must(recorder.start(VadMode::Off));
    recorder.close();
    // Starting again, stopping and closing each resolve the pending future with false. Were one
    // left unresolved, get() would block; and since || goes on after a false, all three are asked.
    EXPECT_FALSE(replaced.get() || stopped.get() || closed.get());
}

TEST_F(Recorder, GatesByModeButKeepsWhatTheDetectorCannotJudge) {
    AudioRecorder recorder = make({}, make_vad_gate(std::make_unique<SpectralVad>()));
    must(recorder.open(nullptr));
    Samples silence(4 * SpectralVad::kFrameSamples);
    silence[300] = NAN;
    // Compares sizes rather than samples, since NaN is unequal to itself and would make equal
    // recordings differ.
    const auto kept = [&](VadMode mode) {
        must(recorder.start(mode));
        microphone.feed(silence);
        return must(recorder.stop()).size();
    };
    // The frame that cannot be judged, and the silent one withheld before it.
    EXPECT_EQ(kept(VadMode::Normal), 2 * SpectralVad::kFrameSamples);
    EXPECT_EQ(kept(VadMode::Off), silence.size());
}

TEST_F(Recorder, SurvivesAnOverflowAndSaysHowMuchWasLost) {
    // Holds the worker inside the sink so that nothing empties the ring. After the count reaches
    // zero, later waits return at once and the sink no longer blocks.
    std::latch worker_may_go_on(1);
    std::atomic<bool> worker_is_held = false;
    AudioRecorder recorder = make({.sample_sink = [&](auto) {
        worker_is_held = true;
        worker_may_go_on.wait();
    }});
    must(recorder.open(nullptr));
    must(recorder.start(VadMode::Off));
    microphone.feed(Samples(480));
    // An ASSERT here could return before the latch is released and leave the worker waiting.
    EXPECT_TRUE(eventually([&] { return worker_is_held.load(); }));
    microphone.feed(Samples(32000));
    worker_may_go_on.count_down();

    // 480 + 32000 samples were fed and 480 lost, leaving 32000. That is 66.7 frames of 480, padded
    // to 67, or 32160 samples.
    EXPECT_EQ(must(recorder.stop()).size(), 67 * 480);
    EXPECT_TRUE(log.contains("Microphone capture ring dropped 480 samples; continuing the active recording"));
    EXPECT_TRUE(log.contains("Active recording completed after dropping 480 microphone samples"));
}

TEST_F(Recorder, DeliversWhatAStalledDeviceGaveAndThenRebuildsIt) {
    AudioRecorder recorder = make();
    must(recorder.open(nullptr));
    must(recorder.start(VadMode::Off));
    microphone.stalled = true;
    microphone.feed(sound);

    // stop() waits on the fake clock, so it runs on another thread while this one moves time
    // forward. The explicit launch policy matters: a deferred task would never become ready and
    // the loop would not end.
    auto recording = std::async(std::launch::async, [&] { return must(recorder.stop()); });
    while (recording.wait_for(1ms) != std::future_status::ready) clock.advance(1s);
    EXPECT_EQ(recording.get(), sound);
    EXPECT_TRUE(recorder.has_failed());

    must(recorder.open(nullptr));
    EXPECT_TRUE(log.contains("Capture stream failed; rebuilding microphone stream"));
    EXPECT_EQ(microphone.times_opened(), 2);
    EXPECT_FALSE(recorder.has_failed());
}

TEST_F(Recorder, StaysClosedWhenItCannotOpen) {
    AudioRecorder recorder = make();
    microphone.on_open = [] { return fail("Access is denied"); };
    EXPECT_EQ(error_of(recorder.open(nullptr)), "Failed to build input stream: Access is denied");
    // An exception during opening comes back as an error with its own prefix instead of leaving
    // open().
    microphone.on_open = []() -> Result<void> { throw std::runtime_error("driver bug"); };
    EXPECT_THAT(error_of(recorder.open(nullptr)), ::testing::StartsWith("Failed to initialize microphone worker: "));
    host.unplug(microphone);
    EXPECT_EQ(error_of(recorder.open(nullptr)), "No input device found");
    EXPECT_EQ(error_of(recorder.start(VadMode::Off)), "Recorder is not open");
}

}  // namespace
}  // namespace quenlix::testing
