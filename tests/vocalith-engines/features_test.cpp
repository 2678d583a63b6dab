/*
 * Compares mel features with stored reference arrays, then pins down the frame counts, the value
 * for silence and the stacking of frames by apply_lfr. The edge cases use constant or zero
 * samples, so the expected shapes can be worked out by hand.
 */
#include <cmath>

#include <gtest/gtest.h>

#include "fixtures.h"
#include "vocalith_engines/features/configs.h"
#include "vocalith_engines/features/lfr.h"

namespace vocalith_engines::testing {
namespace {

constexpr MelConfig kKaldi = sense_voice_mel_config(false);

TEST(MelFeatures, MatchNumpyOnRealSpeech) {
    MelConfig odd = kGigaAmMelConfig;
    odd.frame_length = 315;
    for (const auto& [name, config] : {std::pair{"kaldi", kKaldi}, {"plain", kGigaAmMelConfig}, {"plain-odd", odd}}) {
        const std::vector<float> expected = fixture_array(name);
        const FeatureMatrix features = compute_mel_features(speech(), config);
        // Stops the test on a size mismatch, because the loop below would otherwise read past the
        // end of expected.
        ASSERT_EQ(features.size(), std::ssize(expected)) << name;
        for (Eigen::Index index = 0; index < features.size(); ++index) {
            ASSERT_NEAR(features.data()[index], expected[index], 2e-3) << name << " at " << index;
        }
    }
}

TEST(MelFeatures, CountFramesByTheirStyle) {
    MelConfig padded = kKaldi;
    padded.snip_edges = false;
    // A 400-sample window moving by 160 fits once in 400 samples and twice in 560. Without
    // snip_edges a started step counts too, so 161 samples give 2 frames.
    const std::tuple<MelConfig, int, int> cases[] = {
        {kKaldi, 399, 0}, {kKaldi, 400, 1},           {kKaldi, 560, 2},           {padded, 0, 0},
        {padded, 161, 2}, {kGigaAmMelConfig, 319, 0}, {kGigaAmMelConfig, 480, 2},
    };
    for (const auto& [config, samples, frames] : cases) {
        const FeatureMatrix features = compute_mel_features(sound(samples), config);
        EXPECT_EQ(features.rows(), frames) << samples;
        EXPECT_EQ(features.cols(), config.n_mels);
    }

    std::vector<float> filled = sound(161);
    // 560 samples hold exactly two full windows, so the padded frame 1 must equal one computed
    // over explicit zeros.
    filled.resize(560);
    EXPECT_EQ(compute_mel_features(sound(161), padded)(1, 40), compute_mel_features(filled, kKaldi)(1, 40));
}

TEST(MelFeatures, SilenceGivesTheFloor) {
    const std::vector<float> silence(400);
    EXPECT_FLOAT_EQ(compute_mel_features(silence, kKaldi)(0, 79), std::log(1e-10f));
    EXPECT_FLOAT_EQ(compute_mel_features(silence, kGigaAmMelConfig)(0, 63), std::log(1e-9f));
}

TEST(Lfr, KeepsOnlyFullWindows) {
    // Windows of 7 frames start every 6, so the second needs 6 + 7 = 13 frames. A row is 7 * 80 =
    // 560 wide, even when there are no rows.
    for (const auto& [frames, rows] : {std::pair{0, 0}, {6, 0}, {7, 1}, {12, 1}, {13, 2}}) {
        const FeatureMatrix stacked = must(apply_lfr(FeatureMatrix::Zero(frames, 80), 7, 6));
        EXPECT_EQ(stacked.rows(), rows);
        EXPECT_EQ(stacked.cols(), 560);
    }
}

}  // namespace
}  // namespace vocalith_engines::testing
