/*
 * Checks the resampler, which turns input of various rates into 16 kHz frames, and the meter,
 * which turns blocks into band levels. Synthetic tones and noise are used because their energy and
 * position in the spectrum can be calculated. The resampler is driven through a small helper that
 * collects its frames; the meter is fed directly and returns levels only when a window is full.
 */
#include <gmock/gmock.h>

#include "audio_toolkit/audio/resampler.h"
#include "audio_toolkit/audio/visualizer.h"
#include "support/signals.h"

namespace quenlix::testing {
namespace {

using ::testing::Each;
using ::testing::Optional;

constexpr std::size_t kFrame = 480;

struct Resampling {
    // The callback captures this, so an object must stay where it was built; a copy would go on
    // writing to the first one's output.
    explicit Resampling(std::uint32_t rate)
        : resampler(rate, kFrame, [this](std::span<const float> frame) {
              EXPECT_EQ(frame.size(), kFrame);
              output.insert(output.end(), frame.begin(), frame.end());
          }) {}

    Samples of(std::span<const float> input) {
        resampler.reset();
        // Pieces of 333 do not line up with frames of 480, so samples must carry over between
        // pushes. An input of 1023 goes in as three pieces of 333 and one of 24.
        for (std::size_t done = 0; done < input.size(); done += 333) {
            resampler.push(input.subspan(done, std::min<std::size_t>(333, input.size() - done)));
        }
        resampler.finish();
        // Leaves the output empty, ready for the next input.
        return std::exchange(output, {});
    }

    Samples output;
    FrameResampler resampler;
};

TEST(FrameResampler, ReproducesAToneToItsLastSampleAtEveryRate) {
    for (const std::uint32_t rate : {8000, 11025, 22050, 24000, 44100, 48000, 96000, 192000}) {
        const Samples output = Resampling(rate).of(sine(3000, 0.5F, rate, rate));
        const Samples ideal = sine(3000, 0.5F, kSampleRate, kSampleRate);
        const std::size_t delay = RateConverter(rate, kSampleRate).output_delay();
        ASSERT_GE(output.size(), delay + kSampleRate) << rate;
        float worst_error = 0;
        // The filter delays its output, so ideal[index] is compared with output[index + delay]. A
        // delay's length is skipped at both ends, where the filter meets silence; the energy check
        // below covers the whole output.
        for (std::size_t index = delay; index + delay < ideal.size(); ++index) {
            worst_error = std::max(worst_error, std::abs(output[index + delay] - ideal[index]));
        }
        EXPECT_LT(worst_error, 1e-3F) << rate;
        EXPECT_NEAR(energy(output) / energy(ideal), 1, 0.002) << rate;
    }
}

TEST(FrameResampler, DoesNotFoldHighFrequenciesDown) {
    // Taken down to 16 kHz without filtering, 8200 Hz would appear at 16000 - 8200 = 7800 Hz. The
    // measured part leaves out the first and last 1000 samples, where the tone starts and stops.
    const Samples output = Resampling(48000).of(sine(8200, 1, 48000, 48000));
    EXPECT_LT(energy(std::span(output).subspan(1000, 14000)) / 14000, 1e-8);
}

TEST(FrameResampler, FlushesLessThanAChunkAndForgetsEarlierRecordings) {
    Resampling resampling(44100);
    const Samples tone = sine(1000, 0.5F, 44100, 1023);
    const Samples first = resampling.of(tone);
    // 1023 samples at 44.1 kHz become about 371 at 16 kHz, and a sine of amplitude 0.5 has a mean
    // square of 0.5 * 0.5 / 2 = 0.125.
    EXPECT_NEAR(energy(first), 371 * 0.125, 1);

    // Leaves unfinished input in the resampler. The exact comparison below holds only if the
    // helper's reset discards it.
    resampling.resampler.push(Samples(1500, 1.0F));
    resampling.output.clear();
    EXPECT_EQ(resampling.of(tone), first);
    EXPECT_TRUE(resampling.of({}).empty());
}

TEST(FrameResampler, OnlyPadsAtSixteenKilohertz) {
    Samples input = white_noise(0.1F, 1000);
    const Samples output = Resampling(kSampleRate).of(input);
    // 1000 samples grow to three frames, 1440, with zeros at the end; the rest must stay
    // identical.
    input.resize(3 * kFrame);
    EXPECT_EQ(output, input);
}

TEST(AudioVisualizer, ReportsOncePerWindowAndDropsTheRestOfTheBlock) {
    AudioVisualizer meter(48000);
    for (int block = 1; block <= 15; ++block) {
        const auto levels = meter.feed(Samples(480, 0.3F));
        // Four blocks, 1920 samples, are too few and the fifth completes a window. With a window
        // of 2048, keeping the 352 samples left over would bring the second report at block 9.
        ASSERT_EQ(levels.has_value(), block % 5 == 0);
        if (levels) {
            EXPECT_THAT(levels, Optional(Each(0))) << "a constant offset is not sound";
        }
    }
}

TEST(AudioVisualizer, ShowsAToneInItsBandAtItsLevel) {
    // At 16 kHz band 8 has bins 41 to 48. A tone on bin 45 puts 1.5 * (amplitude * N / 4)^2 into them: -47.3 dB here.
    const BandLevels levels = AudioVisualizer(16000).feed(sine(45 * 31.25, 0.04F, 16000, 512)).value();
    // The scale maps -68 dB to 0 and -30 dB to 1 before a gain of 1.3 and an exponent of 0.7. Here
    // that gives about 0.785.
    const float unsmoothed = std::pow((68 - 47.31F) / 38 * 1.3F, 0.7F);
    EXPECT_NEAR(levels[7], 0.15F * unsmoothed, 0.002);
    // Smoothing runs upwards in place: a band takes 0.7 of itself and 0.15 of each neighbour, the
    // lower one already smoothed. Hence 0.15 * 0.118 + 0.7 * 0.785, about 0.567.
    EXPECT_NEAR(levels[8], 0.15F * levels[7] + 0.7F * unsmoothed, 0.002);
    EXPECT_EQ(levels[0], 0);

    for (const std::uint32_t rate : {6000, 44100}) {
        EXPECT_THAT(AudioVisualizer(rate).feed(white_noise(5, 2048)), Optional(Each(::testing::Gt(0.95F))));
    }
}

}  // namespace
}  // namespace quenlix::testing
