/*
 * Runs the recording manager against a sound server started for each test. A test starts a
 * recording, plays a file into the server's microphone, stops, and compares the samples with what
 * was played. The captured log shows which device was opened, and pactl changes or inspects the
 * server from outside the manager.
 */
#include <gmock/gmock.h>

#include "audio_toolkit/audio/wav.h"
#include "managers/audio/audio_recording_manager.h"
#include "support/captured_log.h"
#include "support/eventually.h"
#include "support/platform/linux/sound_server.h"
#include "support/recorded_events.h"
#include "support/results.h"
#include "support/signals.h"
#include "support/test_settings.h"

namespace quenlix::testing {
namespace {

class RealMicrophone : public ::testing::Test {
protected:
    // Waits for the first samples, because sound played before capture has begun would be missing
    // from the recording.
    StartedRecording start(VadMode mode) {
        const StartedRecording started = must(manager.try_start_recording("transcribe", mode));
        EXPECT_TRUE(started.first_samples.wait_for(30s) == std::future_status::ready && started.first_samples.get());
        return started;
    }
    Samples stop() { return manager.stop_recording("transcribe", manager.cancel_generation()).value(); }

    // Comes first so that the server runs before the host and the manager are built and ends after
    // they are destroyed. It is optional so that a test can take it away and bring it back.
    std::optional<SoundServer> server{std::in_place};
    CapturedLog log;
    TestSettings settings;
    RecordedEvents events;
    AppPaths paths{.resource_dir = bin_dir()};
    std::unique_ptr<platform::AudioHost> host = platform::create_audio_host();
    std::unique_ptr<platform::OutputMute> output = platform::create_output_mute();
    AudioRecordingManager manager{{settings, events, paths, system_clock(), *host}, *output, {}};
};

TEST_F(RealMicrophone, RecordsSpeechWholeWithoutItsLongPausesWithEitherDetector) {
    const Samples sentence = must(read_wav_samples(human_speech_files()[0]));
    Samples spoken;
    for (int repeat = 0; repeat < 2; ++repeat) {
        spoken.insert(spoken.end(), sentence.begin(), sentence.end());
        spoken.resize(spoken.size() + 2 * kSampleRate);
    }
    must(save_wav_file(settings.folder / "spoken.wav", spoken));

    for (const VadBackend backend : {VadBackend::Silero, VadBackend::Spectral}) {
        SCOPED_TRACE(name_of(backend));
        must(manager.set_vad_backend(backend));
        start(VadMode::Normal);
        server->speak(settings.folder / "spoken.wav");
        must(save_wav_file(settings.folder / "heard.wav", stop()));

        const Samples heard = must(read_wav_samples(settings.folder / "heard.wav"));
        EXPECT_NEAR(energy(heard) / energy(spoken), 1, 0.03);
        // Four seconds of silence were added, but the result may exceed the two sentences by at
        // most two, so at least half of the pauses must be gone. The energy check shows that the
        // speech stayed.
        EXPECT_NEAR(heard.size(), 2 * sentence.size() + kSampleRate, kSampleRate);
    }
    EXPECT_TRUE(log.contains("Using device: Microphone\nSample rate: 48000\nChannels: 2"));
}

TEST_F(RealMicrophone, TakesTheChosenInputOfAnInterfaceUnmixed) {
    const Samples tone = sine(440, 0.5F, kSampleRate, kSampleRate / 4);
    Samples played(kSampleRate);
    std::ranges::copy(tone, played.begin());
    must(save_wav_file(settings.folder / "tone.wav", played));
    // Channels count from zero: 2 is aux2, taken from front-left, where the tone is expected, and
    // 1 is aux1, taken from rear-right, where silence is expected.
    output_of({"pactl", "load-module", "module-remap-source", "master=feed.monitor", "remix=no", "channels=4",
               "source_properties=device.description=Interface", "channel_map=aux0,aux1,aux2,aux3",
               "master_channel_map=rear-left,rear-right,front-left,lfe"});
    must(manager.set_selected_microphone("Interface"));

    for (const std::uint16_t channel : {1, 2}) {
        must(manager.set_selected_channel(channel));
        start(VadMode::Off);
        server->speak(settings.folder / "tone.wav");
        EXPECT_NEAR(energy(stop()) / energy(tone), channel == 2 ? 1 : 0, 0.1) << channel;
    }
}

TEST_F(RealMicrophone, NoticesAnUnpluggedMicrophoneAndFallsBackToTheDefault) {
    const std::string headset = server->plug_microphone("Headset");
    EXPECT_EQ(must(microphone_channels(*host, "Headset")), 2);
    must(manager.set_selected_microphone("Headset"));
    must(manager.set_microphone_mode(MicrophoneMode::AlwaysOn));
    EXPECT_TRUE(log.contains("Using device: Headset"));

    server->unplug(headset);
    // The stream error arrives in its own time, so the next recording has to wait until it has
    // been noticed.
    ASSERT_TRUE(eventually([&] { return log.contains("Microphone backend reported a stream error"); }));
    start(VadMode::Off);
    EXPECT_FALSE(stop().empty());
    EXPECT_TRUE(log.contains("Using device: Microphone"));
    EXPECT_EQ(settings.get_settings().selected_microphone, std::nullopt);
}

TEST_F(RealMicrophone, OutlivesTheSoundServer) {
    start(VadMode::Off);
    // The recording under way loses its device here, yet stopping must still return the samples
    // taken so far.
    server.reset();
    EXPECT_FALSE(stop().empty());
    EXPECT_EQ(error_of(manager.try_start_recording("transcribe", VadMode::Off)),
              "Failed to open recorder: No input device found");
    EXPECT_EQ(output->default_output().muted, std::nullopt);

    server.emplace();
    start(VadMode::Off);
    EXPECT_FALSE(stop().empty());
}

TEST_F(RealMicrophone, MutesTheOutputUntilTheProgramEndsEvenIfAnotherBecomesTheDefault) {
    // pactl translates its output, so the locale is fixed for the comparison.
    const auto speaker_mute = [] { return output_of({"env", "LC_ALL=C", "pactl", "get-sink-mute", "speaker"}); };
    settings.set(&AppSettings::mute_while_recording, true);
    manager.apply_mute(start(VadMode::Off).session);
    EXPECT_EQ(speaker_mute(), "Mute: yes\n");
    EXPECT_EQ(output->default_output().muted, true);
    // Unmuting whatever is the default at the end would miss the speaker, so the manager has to
    // restore the output it muted.
    output_of({"pactl", "set-default-sink", "feed"});
    manager.shut_down();
    EXPECT_EQ(speaker_mute(), "Mute: no\n");
}

}  // namespace
}  // namespace quenlix::testing
