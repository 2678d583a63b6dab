/*
 * Runs the neural and the spectral voice detector through the same recording path and checks which
 * audio survives: none of a steady noise, nearly all of a speech file. Inputs are built by summing
 * tones, noise and speech. The fixture feeds them to a RecordingBuilder behind a gate around the
 * chosen detector, and the tests judge the result by its length and energy. The parameterised
 * tests run once for each detector name, while the last two drive one detector directly.
 */
#include <gmock/gmock.h>

#include "audio_toolkit/audio/recording_builder.h"
#include "audio_toolkit/audio/wav.h"
#include "audio_toolkit/vad/silero_vad.h"
#include "audio_toolkit/vad/spectral_vad.h"
#include "support/places.h"
#include "support/results.h"
#include "support/signals.h"

namespace quenlix::testing {
namespace {

using ::testing::HasSubstr;
using ::testing::StartsWith;

constexpr std::size_t kSecond = kSampleRate;

// The background is taken by value and returned, so the caller's copy stays as it was. The
// foreground has to fit: offset plus its length may not exceed the background's length, because
// the loop indexes without checking.
Samples mixed(Samples background, const Samples& foreground, std::size_t offset = 0, float gain = 1) {
    for (std::size_t index = 0; index < foreground.size(); ++index)
        background[offset + index] += gain * foreground[index];
    return background;
}

/// Noise whose energy lies low, as a fan's does.
Samples rumble(float deviation, std::size_t count) {
    Samples samples = white_noise(deviation / 3, count);
    // Each sample adds 0.95 of the one before it, which favours low frequencies. This raises the
    // deviation by about 1 / sqrt(1 - 0.95²) = 3.2 once it has settled, so dividing by 3
    // beforehand keeps the result near the requested deviation.
    for (std::size_t index = 1; index < count; ++index) samples[index] += 0.95F * samples[index - 1];
    return samples;
}

class Detector : public ::testing::TestWithParam<std::string> {
protected:
    static std::unique_ptr<VoiceActivityDetector> make() {
        if (GetParam() == "spectral") return std::make_unique<SpectralVad>();
        return must(SileroVad::create(bin_dir() / "resources/models/silero_vad_v4.onnx"));
    }

    // The gate and builder last for a whole test, so repeated calls act like successive recordings
    // on one detector, and start() has to clear what the last one left.
    Samples gated(const Samples& input) {
        builder_.start(VadMode::Normal);
        builder_.process_captured_samples(input);
        return builder_.finish();
    }

private:
    // Members are initialised in this order, and builder_ is constructed from the two above it, so
    // it has to stay last.
    VadGate gate_ = make_vad_gate(make());
    RecorderCallbacks callbacks_;
    RecordingBuilder builder_{kSampleRate, gate_, callbacks_};
};

TEST_P(Detector, KeepsNothingOfSteadyNoise) {
    const std::size_t length = 30 * kSecond;
    const Samples hum = mixed(sine(100, 0.2F, kSecond, length), sine(300, 0.05F, kSecond, length));
    const std::pair<std::string_view, Samples> noises[] = {
        {"silence", Samples(length)},
        {"faint hiss", white_noise(0.001F, length)},
        {"loud hiss", white_noise(0.1F, length)},
        {"fan", rumble(0.05F, length)},
        {"hum", mixed(hum, white_noise(0.002F, length))},
        {"whistle", mixed(sine(1000, 0.3F, kSecond, length), white_noise(0.002F, length))},
    };
    for (const auto& [name, noise] : noises) EXPECT_EQ(gated(noise).size(), 0) << name;
}

TEST_P(Detector, KeepsSpeechWholeAndCutsTheSilenceAroundIt) {
    struct Room {
        std::string_view name;
        float speech_gain;
        float noise;
    };
    for (const fs::path& file : human_speech_files()) {
        const Samples speech = must(read_wav_samples(file));
        // With no silence in front, the detector gets no lead-in to learn the room from. Energy is
        // compared instead of length because pauses inside the speech may be cut.
        EXPECT_GT(energy(gated(speech)) / energy(speech), 0.995) << "from the first sample: " << file;

        for (const Room room : {Room{"quiet", 1, 0.001F}, Room{"far away", 0.1F, 0.0003F}, Room{"noisy", 1, 0.02F}}) {
            // Four seconds of noise lie on either side: the background is eight seconds longer
            // than the speech, which starts at second four.
            const Samples input =
                mixed(rumble(room.noise, speech.size() + 8 * kSecond), speech, 4 * kSecond, room.speech_gain);
            const Samples kept = gated(input);
            // The reference is the mixed stretch, not the clean file, so it already includes the
            // room's gain and noise.
            const double spoken = energy(std::span(input).subspan(4 * kSecond, speech.size()));
            EXPECT_GT(energy(kept) / spoken, 0.98) << room.name << file;
            // At most a quarter of a second may be lost, and less than two of the eight seconds of
            // noise may remain.
            EXPECT_GT(kept.size(), speech.size() - kSecond / 4) << room.name << file;
            EXPECT_LT(kept.size(), speech.size() + 2 * kSecond) << room.name << file;
        }
    }
}

TEST_P(Detector, StartsAfreshAfterAReset) {
    const Samples speech = must(read_wav_samples(human_speech_files()[0]));
    const auto detector = make();
    const auto verdicts = [&, frame = detector->frame_samples()] {
        std::vector<bool> voiced;
        // Visits whole frames within the first two seconds, so the speech file must be at least
        // that long for subspan to stay in range.
        for (std::size_t start = 0; start + frame <= 2 * kSecond; start += frame) {
            voiced.push_back(must(detector->is_voice(std::span(speech).subspan(start, frame))));
        }
        return voiced;
    };
    // Both passes read the same audio, so a difference can come only from state that survived the
    // reset.
    const auto first = verdicts();
    detector->reset();
    EXPECT_EQ(verdicts(), first);
    // 255 must differ from the frame size of both detectors, or the frame would be accepted.
    EXPECT_EQ(error_of(detector->push_frame(Samples(255))),
              fmt::format("expected {} samples, got 255", detector->frame_samples()));
}

INSTANTIATE_TEST_SUITE_P(Both, Detector, ::testing::Values("silero", "spectral"),
                         [](const auto& test) { return test.param; });

TEST(SpectralVad, DoesNotTakeAStartingDevicesZerosForTheRoomsQuiet) {
    // After 3000 zeros comes a second of plain hiss. A detector that took the zeros as its noise
    // floor would hear the hiss as speech.
    const Samples input = mixed(Samples(kSecond + 3000), white_noise(0.02F, kSecond), 3000);
    SpectralVad vad;
    for (std::span rest(input); rest.size() >= vad.frame_samples(); rest = rest.subspan(vad.frame_samples())) {
        EXPECT_FALSE(must(vad.is_voice(rest.first(vad.frame_samples()))));
    }
}

TEST(SileroVad, ReportsAMissingOrBrokenModel) {
    const TemporaryFolder folder;
    EXPECT_THAT(error_of(SileroVad::create(folder / "none.onnx")), HasSubstr("does not exist"));
    EXPECT_THAT(error_of(SileroVad::create(folder.write("broken.onnx", "not a model"))),
                StartsWith("Failed to create VAD: "));
}

}  // namespace
}  // namespace quenlix::testing
