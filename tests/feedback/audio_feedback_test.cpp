/*
 * Plays feedback sounds on scripted loudspeakers and checks which device got which samples. The
 * settings choose theme, volume and device, and custom sounds are read from the settings folder.
 * Failures show up in the log and leave the devices silent.
 */
#include "feedback/audio_feedback.h"

#include <gmock/gmock.h>

#include "audio_toolkit/audio/wav.h"
#include "support/captured_log.h"
#include "support/eventually.h"
#include "support/results.h"
#include "support/scripted_audio.h"
#include "support/signals.h"
#include "support/test_settings.h"

namespace quenlix::testing {
namespace {

class FeedbackSounds : public ::testing::Test {
protected:
    CapturedLog log;
    TestSettings settings;
    // Reads settings.folder, so it has to be declared after settings. The feedback comes last
    // because it uses the members above it.
    AppPaths paths{.resource_dir = bin_dir(), .app_data_dir = settings.folder.path()};
    ScriptedHost host;
    // The host owns the devices. The first one added serves as the default.
    ScriptedDevice& speakers = host.add_loudspeaker("Speakers");
    ScriptedDevice& headphones = host.add_loudspeaker("Headphones");
    ThreadPool pool;
    AudioFeedback feedback{settings, paths, host, pool};
};

TEST_F(FeedbackSounds, EveryShippedSoundIsAudibleAndFreeOfClicks) {
    for (const SoundTheme theme : {SoundTheme::Marimba, SoundTheme::Pop}) {
        settings.set(&AppSettings::sound_theme, theme);
        for (const SoundKind kind : {SoundKind::Start, SoundKind::Stop}) feedback.play_feedback_sound(kind);
    }
    // Two themes with two kinds each make four sounds, played by the time the calls return.
    ASSERT_EQ(speakers.played().size(), 4);
    for (const platform::Sound& sound : speakers.played()) {
        EXPECT_GT(energy(sound.samples), 10);
        // A sound that starts or ends away from zero makes the loudspeaker jump, which is heard as
        // a click.
        EXPECT_EQ(sound.samples.front(), 0);
        EXPECT_EQ(sound.samples.back(), 0);
    }
}

TEST_F(FeedbackSounds, PlaysOnTheSelectedDeviceAtTheVolumeOrElseOnTheDefault) {
    // The samples lie beyond full scale: -2 is limited to -1 before the volume of 0.5 applies,
    // which gives -0.5. Scaling alone would give -1.
    must(save_wav_file(settings.folder / "custom_stop.wav", Samples(5000, -2.0F)));
    settings.set(&AppSettings::sound_theme, SoundTheme::Custom);
    settings.set(&AppSettings::audio_feedback_volume, 0.5F);
    settings.set(&AppSettings::selected_output_device, "Headphones");
    feedback.play_feedback_sound(SoundKind::Stop);
    EXPECT_EQ(headphones.played().at(0).samples, Samples(5000, -0.5F));

    host.unplug(headphones);
    feedback.play_feedback_sound_in_background(SoundKind::Stop);
    // The background call returns before the sound has played, so its arrival is awaited.
    EXPECT_TRUE(eventually([&] { return speakers.played().size() == 1; }));
    EXPECT_TRUE(log.contains("Device 'Headphones' not found, using default device"));
}

TEST_F(FeedbackSounds, OnlyLogsAMissingOrBrokenCustomSound) {
    settings.set(&AppSettings::sound_theme, SoundTheme::Custom);
    const fs::path broken = settings.folder.write("custom_start.wav", "RIFF and then nothing of use");
    feedback.play_feedback_sound(SoundKind::Start);
    feedback.play_feedback_sound(SoundKind::Stop);
    EXPECT_TRUE(log.contains(fmt::format("Failed to play sound '{}': Unrecognized sound format", broken)));
    EXPECT_TRUE(log.contains(fmt::format("Failed to play sound '{}': ", settings.folder / "custom_stop.wav")));
    EXPECT_FALSE(feedback.play_sound_file(settings.folder.write("empty.wav", "")));
    EXPECT_TRUE(speakers.played().empty());
}

}  // namespace
}  // namespace quenlix::testing
