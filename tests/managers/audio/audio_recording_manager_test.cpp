/*
 * Drives an AudioRecordingManager against scripted microphones, a fake clock and a fake output
 * mute. Each test sets the settings first, then lets the manager be created, feeds samples into a
 * device and checks what the stop returns, whether the device is open and what became of the
 * settings. Devices may close on another thread after the stop has returned, so closings are
 * awaited, while the manager's own delays pass only when the test advances the clock.
 */
#include "managers/audio/audio_recording_manager.h"

#include <latch>

#include <gmock/gmock.h>

#include "managers/audio/microphone_permission.h"
#include "support/captured_log.h"
#include "support/eventually.h"
#include "support/fake_clock.h"
#include "support/recorded_events.h"
#include "support/results.h"
#include "support/scripted_audio.h"
#include "support/test_settings.h"

namespace quenlix::testing {
namespace {

using ::testing::ElementsAre;
using ::testing::StartsWith;

class AudioManager : public ::testing::Test {
protected:
    // Starting from the spectral detector makes a switch to Silero a real change, which is what
    // several tests need.
    AudioManager() { settings.set(&AppSettings::vad_backend, VadBackend::Spectral); }

    /// Made on first use, so that a test can change the settings before.
    AudioRecordingManager& manager() {
        if (!manager_)
            manager_.emplace(AudioEnvironment{settings, events, paths, clock, host}, output, RecorderCallbacks{});
        return *manager_;
    }

    StartedRecording start() { return must(manager().try_start_recording("transcribe", VadMode::Off)); }
    // The generation is read before the stop begins, so a cancel that comes while the stop is
    // still waiting is noticed and the result is empty.
    std::optional<Samples> stop() { return manager().stop_recording("transcribe", manager().cancel_generation()); }

    Samples record(ScriptedDevice& device, const Samples& samples) {
        start();
        EXPECT_TRUE(device.feed(samples));
        return stop().value();
    }

    /// Gives a wrongly due idle close the time to show itself.
    bool stays_open(const ScriptedDevice& device) {
        // Waits 50 ms of real time, as the fake clock does not move the threads that close a
        // device.
        return !eventually([&] { return !device.is_open(); }, 50ms);
    }

    CapturedLog log;
    TestSettings settings;
    RecordedEvents events;
    AppPaths paths{.resource_dir = bin_dir()};
    FakeClock clock;
    ScriptedHost host;
    ScriptedDevice& built_in = host.add_microphone("Built-in");
    // Two channels, so that the choice of channel makes a difference.
    ScriptedDevice& headset = host.add_microphone("Headset", {16000, 2});
    FakeOutputMute output;

private:
    // Declared last so that it is destroyed first, while the settings, clock, host and output that
    // it works with still exist.
    std::optional<AudioRecordingManager> manager_;
};

TEST_F(AudioManager, RunsOneRecordingAtATimeAndClosesAfterIt) {
    const StartedRecording started = start();
    EXPECT_EQ(started.session, manager().recording_session());
    EXPECT_EQ(error_of(manager().try_start_recording("other", VadMode::Off)), "Already recording");
    built_in.feed(Samples(16128, 0.5F));
    // Waits until the first samples have reached the recorder, so the stop below cannot come
    // before them.
    EXPECT_TRUE(started.first_samples.get());

    // A stop under another name than the one that started the recording returns nothing and leaves
    // it running.
    EXPECT_EQ(manager().stop_recording("other", manager().cancel_generation()), std::nullopt);
    EXPECT_TRUE(manager().recording_active());
    EXPECT_EQ(stop(), Samples(16128, 0.5F));
    EXPECT_FALSE(manager().recording_active());
    EXPECT_TRUE(eventually([&] { return !built_in.is_open(); }));
    EXPECT_FALSE(manager().cancel_recording());

    // A short recording is padded: 15872 samples come back as 20000, while the 16128 above kept
    // their length and an empty recording stays empty.
    EXPECT_EQ(record(built_in, Samples(15872)).size(), 20000);
    EXPECT_EQ(record(built_in, {}).size(), 0);
}

TEST_F(AudioManager, GivesTheSamplesWithoutWaitingForTheDeviceToClose) {
    // The first latch tells the test that the close has begun, and the second holds it there until
    // the samples are out.
    std::latch closing(1);
    std::latch may_close(1);
    built_in.on_close = [&] {
        closing.count_down();
        may_close.wait();
    };
    start();
    built_in.feed(Samples(16128, 0.5F));
    auto stopping = std::async(std::launch::async, [&] { return stop(); });
    closing.wait();
    // Not an ASSERT: leaving here would skip the count_down below, and the close would block for
    // good.
    EXPECT_TRUE(eventually([&] { return stopping.wait_for(0s) == std::future_status::ready; }));
    may_close.count_down();
    EXPECT_EQ(stopping.get(), Samples(16128, 0.5F));
    EXPECT_TRUE(eventually([&] { return !built_in.is_open(); }));
    // The latches die with this function but the device lives on in the fixture, so a later close
    // must not touch them.
    built_in.on_close = [] {};
}

TEST_F(AudioManager, RecordsThroughTheExtraBufferUnlessCancelled) {
    settings.set(&AppSettings::extra_recording_buffer_ms, 1000);
    for (const bool cancel : {false, true}) {
        start();
        auto stopping = std::async(std::launch::async, [&] { return stop(); });
        // Feed only once the stop is waiting on the clock, or the samples would not fall into the
        // extra buffer.
        EXPECT_TRUE(eventually([&] { return clock.waiters() == 1; }));
        built_in.feed(Samples(256, 0.5F));
        EXPECT_EQ(error_of(manager().try_start_recording("transcribe", VadMode::Off)), "Already recording");
        if (cancel) {
            EXPECT_TRUE(manager().cancel_recording());
        }
        // A cancelled stop gives up after a short step of the clock, while an undisturbed one
        // needs the full 1000 ms.
        clock.advance(cancel ? 25ms : 1000ms);
        // The -1 stands for a missing result, which is what a cancelled recording gives.
        EXPECT_EQ(stopping.get().value_or(Samples{-1}).at(0), cancel ? -1 : 0.5F);
        EXPECT_TRUE(eventually([&] { return !built_in.is_open(); }));
    }
}

TEST_F(AudioManager, ACancelDuringTheStartEndsThatRecordingAndSaysSo) {
    settings.set(&AppSettings::mute_while_recording, true);
    std::latch opening(1);
    // Calling manager() in the capture creates it here, before a second thread uses it. The open
    // then holds until the cancel has raised the generation to 1, which places the cancel in the
    // middle of the start.
    built_in.on_open = [&, &recorder = manager()] {
        opening.count_down();
        EXPECT_TRUE(eventually([&] { return recorder.cancel_generation() == 1; }));
        return Result<void>();
    };
    auto starting = std::async(std::launch::async, [&] { return start(); });
    opening.wait();
    EXPECT_TRUE(manager().cancel_recording());
    // The start still hands out a session, but that recording is already over, so muting for it
    // must do nothing.
    manager().apply_mute(starting.get().session);
    EXPECT_FALSE(manager().recording_active() || output.muted);
    EXPECT_TRUE(eventually([&] { return !built_in.is_open(); }));
}

TEST_F(AudioManager, LeavesTheOutputAsItFoundItHoweverTheRecordingEnds) {
    settings.set(&AppSettings::always_on_microphone, true);
    manager().apply_mute(start().session);
    EXPECT_FALSE(output.muted) << "the setting is off";
    stop();

    settings.set(&AppSettings::mute_while_recording, true);
    // The manager must be able to record again after each ending, shut_down included, since the
    // loops go on with the same one.
    const std::function<void()> endings[] = {[&] { stop(); }, [&] { manager().cancel_recording(); },
                                             [&] { manager().shut_down(); }};
    for (const auto& end : endings) {
        for (const bool muted_before : {true, false}) {
            output.muted = muted_before;
            const std::uint64_t session = start().session;
            manager().apply_mute(session);
            // The second call must not take the muted state for the original one. With
            // muted_before false it would find true, and the output would stay muted after the
            // end.
            manager().apply_mute(session);
            EXPECT_TRUE(output.muted);
            end();
            EXPECT_EQ(output.muted, muted_before);
        }
    }

    const std::uint64_t session = start().session;
    manager().end_recording_session();
    manager().remove_mute();
    // The session number is from a recording that has ended, so this late call is ignored; nothing
    // would undo its mute.
    manager().apply_mute(session);
    EXPECT_FALSE(output.muted) << "a mute that comes after the stop";
}

TEST_F(AudioManager, ClosesThirtySecondsAfterTheLastUseOrChange) {
    settings.set(&AppSettings::lazy_stream_close, true);
    record(built_in, {});
    clock.advance(20s);
    start();
    clock.advance(20s);
    // 40 seconds have passed since the first recording ended, but the second start called off its
    // close.
    EXPECT_TRUE(stays_open(built_in));
    stop();
    EXPECT_EQ(built_in.times_opened(), 1);

    // The first change moves to the headset, so the checks in the loop look at that device
    // throughout.
    const std::function<Result<void>()> changes[] = {[&] { return manager().set_selected_microphone("Headset"); },
                                                     [&] { return manager().set_selected_channel(1); },
                                                     [&] { return manager().set_vad_backend(VadBackend::Silero); }};
    for (const auto& change : changes) {
        clock.advance(20s);
        must(change());
        // That is 49 seconds after the last use but only 29 after the change, which restarted the
        // count; one more second makes the 30.
        clock.advance(29s);
        EXPECT_TRUE(stays_open(headset));
        clock.advance(1s);
        EXPECT_TRUE(eventually([&] { return !headset.is_open(); }));
        // Opens the microphone again and starts a new idle period for the next change.
        record(headset, {});
    }
}

TEST_F(AudioManager, FallsBackToTheDefaultWhenTheMicrophoneVanishes) {
    settings.set(&AppSettings::always_on_microphone, true);
    settings.set(&AppSettings::selected_microphone, "Headset");
    // Creating the manager is enough to open the microphone in always-on mode.
    manager();
    EXPECT_TRUE(headset.is_open());

    host.unplug(headset);
    EXPECT_EQ(record(built_in, Samples(256, 0.5F)).at(0), 0.5F);
    // The fallback is announced once, so this second recording must add no event to the single one
    // expected below.
    record(built_in, {});
    EXPECT_EQ(settings.get_settings().selected_microphone, std::nullopt);
    EXPECT_THAT(events.payloads("settings-changed"),
                ElementsAre(Json{{"setting", "selected_microphone"}, {"value", "Default"}}));
}

TEST_F(AudioManager, LooksACachedMicrophoneUpAgainAndKeepsItsNameWhenTheListFails) {
    settings.set(&AppSettings::selected_microphone, "Headset");
    record(headset, {});
    host.unplug(headset);
    // Has the same name but is a different device, so the manager must not go on using the one it
    // remembered.
    ScriptedDevice& replugged = host.add_microphone("Headset");
    record(replugged, {});

    host.unplug(replugged);
    host.listing_fails = true;
    record(built_in, {});
    // A failed listing does not prove that the microphone is gone, so the choice is kept, although
    // the recording used the default.
    EXPECT_EQ(settings.get_settings().selected_microphone, "Headset");
}

TEST_F(AudioManager, StartsWithoutAMicrophoneAndReportsItAtTheFirstRecording) {
    settings.set(&AppSettings::always_on_microphone, true);
    host.unplug(built_in);
    host.unplug(headset);
    // Creating the manager without a microphone goes through even in always-on mode; the error
    // appears only here.
    EXPECT_EQ(error_of(manager().try_start_recording("transcribe", VadMode::Off)),
              "Failed to open recorder: No input device found");
    EXPECT_FALSE(manager().recording_active());

    ScriptedDevice& late = host.add_microphone("Late");
    record(late, {});
    EXPECT_TRUE(late.is_open());
}

TEST_F(AudioManager, ChangesDuringARecordingWaitForItsEndOrAreRefused) {
    must(manager().set_microphone_mode(MicrophoneMode::AlwaysOn));
    EXPECT_TRUE(built_in.is_open());
    start();
    built_in.feed(Samples(8192, 0.5F));
    // Accepted at once but carried out after the stop: the next 8192 samples still come from the
    // built-in microphone and complete the 16384.
    must(manager().set_selected_microphone("Headset"));
    EXPECT_EQ(error_of(manager().set_selected_channel(1)), "Cannot change the input channel while recording");
    EXPECT_EQ(error_of(manager().set_vad_backend(VadBackend::Silero)), "Cannot change the VAD backend while recording");
    // The detector already in use is no change, so it is not refused.
    must(manager().set_vad_backend(VadBackend::Spectral));
    built_in.feed(Samples(8192, 0.5F));
    EXPECT_EQ(stop(), Samples(16384, 0.5F));
    EXPECT_TRUE(headset.is_open() && !built_in.is_open());

    start();
    must(manager().set_microphone_mode(MicrophoneMode::OnDemand));
    // The switch to on-demand must not cut off the running recording; the device closes after the
    // stop.
    EXPECT_TRUE(headset.is_open());
    stop();
    EXPECT_TRUE(eventually([&] { return !headset.is_open(); }));
}

TEST_F(AudioManager, AFailedChangeKeepsTheOldChannelAndDetector) {
    settings.set(&AppSettings::always_on_microphone, true);
    settings.set(&AppSettings::selected_microphone, "Headset");
    must(manager().set_selected_channel(1));
    int failures = 0;
    headset.on_open = [&]() -> Result<void> {
        // Makes as many of the next opens fail as the counter says, and lets later ones succeed.
        if (failures-- > 0) return fail("busy");
        return {};
    };

    failures = 2;
    EXPECT_EQ(
        error_of(manager().set_vad_backend(VadBackend::Silero)),
        "Failed to reopen microphone with Silero VAD: Failed to open recorder: Failed to build input stream: busy");
    // Opens succeed only once both failures are used up, so an open headset means the manager
    // tried again with the old detector.
    EXPECT_TRUE(headset.is_open());
    failures = 2;
    EXPECT_FALSE(manager().set_selected_channel(0));
    // A failed change of channel leaves the microphone closed instead, and the recording at the
    // end has to open it.
    EXPECT_FALSE(headset.is_open());
    // Silero is loaded from the resource folder, so pointing that elsewhere makes its creation
    // fail before any device is involved.
    paths.resource_dir = settings.folder.path();
    EXPECT_THAT(error_of(manager().set_vad_backend(VadBackend::Silero)),
                StartsWith("Failed to create SileroVad: Failed to create VAD: "));

    EXPECT_EQ(settings.get_settings().vad_backend, VadBackend::Spectral);
    EXPECT_EQ(settings.get_settings().selected_channel, 1);
    // The two samples are one frame, a value for each channel: 0.75 shows that channel 1 is still
    // in use, where channel 0 would give 0.25.
    EXPECT_EQ(record(headset, {0.25F, 0.75F}).at(0), 0.75F);
}

TEST(MicrophonePermission, TheMachineOutranksDesktopProgramsWhichOutrankTheUser) {
    using enum platform::PermissionAccess;
    // The third value outranks the second: Allowed, Denied, Allowed gives Allowed, and Allowed,
    // Allowed, Denied gives Denied. When the third is unknown, a denial in the second still
    // counts, but its permission counts only if the first allows as well.
    const std::pair<platform::MicrophoneConsent, platform::PermissionAccess> cases[] = {
        {{Denied, Allowed, Allowed}, Denied},   {{Allowed, Denied, Allowed}, Allowed},
        {{Allowed, Allowed, Denied}, Denied},   {{Unknown, Denied, Unknown}, Denied},
        {{Unknown, Allowed, Unknown}, Unknown}, {{Allowed, Allowed, Unknown}, Allowed},
    };
    for (const auto& [consent, overall] : cases)
        EXPECT_EQ(microphone_permission_status(consent).overall_access, overall);
    // Without any consent information the permission is reported as unsupported.
    EXPECT_FALSE(microphone_permission_status(std::nullopt).supported);
}

}  // namespace
}  // namespace quenlix::testing
