/*
 * Runs the real moonshine-base weights on recorded human speech and compares each transcript with
 * the known text, punctuation and capitals included.
 */
#include <gtest/gtest.h>

#include "audio_toolkit/audio/wav.h"
#include "support/results.h"
#include "support/signals.h"
#include "support/trained_weights.h"
#include "vocalith_engines/engines.h"

namespace vocalith_engines::testing {
namespace {

using namespace quenlix::testing;

// Takes weights() from TrainedWeights and gives the suite its name.
class MoonshineBase : public TrainedWeights {};

TEST_F(MoonshineBase, WritesWhatTheReaderSays) {
    // Loaded once for all clips, so a later clip also shows that earlier calls left nothing behind
    // in the model.
    const auto model = must(MoonshineModel::load(weights("moonshine-base")));
    const std::pair<const char*, const char*> clips[] = {
        {"0870",
         "And Mr. John Dashwood had then leisure to consider how much there might be prudently in his power to "
         "do for them."},
        {"0920", "Had he married a more amiable woman, he might have been made still more respectable than he was."},
        {"0930", "He might even have been made amiable himself."},
    };
    for (const auto& [number, text] : clips) {
        const auto samples = must(quenlix::read_wav_samples(human_speech_file(number)));
        EXPECT_EQ(must(model.transcribe(samples)).text, text) << number;
    }
}

}  // namespace
}  // namespace vocalith_engines::testing
