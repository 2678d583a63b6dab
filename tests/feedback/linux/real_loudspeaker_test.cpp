/*
 * Plays sounds through a real sound server and records them with a microphone that hears the
 * output named "feed". The energy of the recording, compared with that of the sound file, tells
 * whether the whole sound was played before the call returned.
 */
#include <gtest/gtest.h>

#include "audio_toolkit/audio/recorder.h"
#include "audio_toolkit/audio/wav.h"
#include "feedback/audio_feedback.h"
#include "support/platform/linux/sound_server.h"
#include "support/results.h"
#include "support/signals.h"
#include "support/test_settings.h"

namespace quenlix::testing {
namespace {

TEST(RealLoudspeaker, TheSelectedOutputHasPlayedTheWholeSoundWhenTheCallReturns) {
    const SoundServer server;
    TestSettings settings;
    const AppPaths paths{.resource_dir = bin_dir(), .app_data_dir = settings.folder.path()};
    const auto host = platform::create_audio_host();
    ThreadPool pool;
    const AudioFeedback feedback(settings, paths, *host, pool);

    AudioRecorder microphone(*host, system_clock(), {}, {});
    must(microphone.open(nullptr));
    const auto energy_heard = [&] {
        // Waits until the recording has really started, or the beginning of the sound could be
        // missed.
        EXPECT_TRUE(must(microphone.start(VadMode::Off)).get());
        feedback.play_feedback_sound(SoundKind::Start);
        // The sound server may still be passing it on; this returns only after it has.
        server.speak(settings.folder / "silence.wav");
        return energy(must(microphone.stop()));
    };
    // Needed before the first call of energy_heard, which plays this half second of silence after
    // each sound.
    must(save_wav_file(settings.folder / "silence.wav", Samples(kSampleRate / 2)));
    EXPECT_EQ(energy_heard(), 0) << "the default output is not the one that the microphone hears";

    settings.set(&AppSettings::selected_output_device, "feed");
    const Samples marimba = must(read_wav_samples(feedback.feedback_sound_path(SoundTheme::Marimba, SoundKind::Start)));
    // Energy is summed over samples, so the same sound at another rate has a sum changed by the
    // ratio of the rates.
    EXPECT_NEAR(energy_heard() / (energy(marimba) * kSampleRate / 48000), 1, 0.05);

    // Unlike ours, this sound is as loud at its end as at its start.
    const Samples tone = sine(440, 0.5F, kSampleRate, kSampleRate / 5);
    must(save_wav_file(settings.folder / "custom_start.wav", tone));
    settings.set(&AppSettings::sound_theme, SoundTheme::Custom);
    // A cut end would show here: 5% of this tone of 200ms is 10ms, so losing clearly more than
    // that fails the test.
    EXPECT_NEAR(energy_heard() / energy(tone), 1, 0.05);
}

}  // namespace
}  // namespace quenlix::testing
