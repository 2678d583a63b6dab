#include <future>
#include <thread>

#include <gtest/gtest.h>

#include "audio_toolkit/audio/wav.h"
#include "support/results.h"
#include "support/signals.h"
#include "support/trained_weights.h"
#include "vocalith_binding/logging.h"
#include "vocalith_binding/stream.h"

namespace quenlix::testing {
namespace {

using namespace vocalith_binding;

class WhisperTinyEnglish : public TrainedWeights {
protected:
    WhisperTinyEnglish() {
        install_log_callback();
        must(init_backends_default());
    }
};

std::vector<float> join(std::span<const fs::path> files) {
    std::vector<float> samples;
    for (const fs::path& file : files) {
        const auto part = must(read_wav_samples(file));
        samples.insert(samples.end(), part.begin(), part.end());
    }
    return samples;
}

TEST_F(WhisperTinyEnglish, StreamsWhatARunOverTheSameSamplesWrites) {
    auto session = must(NativeSession::create(must(NativeModel::load(weights("ggml-tiny.en.bin")))));
    // A clip; three of them, in one window; and all of them twice, in two windows and the rest.
    const std::vector<fs::path> clips = human_speech_files();
    std::vector<std::vector<fs::path>> recordings{{clips[1]}, {clips.begin() + 2, clips.end()}, clips};
    recordings.back().insert(recordings.back().end(), clips.begin(), clips.end());

    for (const auto& recording : recordings) {
        const std::vector<float> samples = join(recording);
        const std::string run = must(session.run(samples, {})).full_text;
        auto stream = must(NativeStream::begin(session, {}));
        for (std::size_t offset = 0; offset < samples.size(); offset += 64000) {
            must(
                stream.feed(std::span(samples).subspan(offset, std::min<std::size_t>(64000, samples.size() - offset))));
        }
        must(stream.finalize());
        EXPECT_EQ(session.read_result().full_text, run) << samples.size() / 16000.0 << " s from " << recording[0];
    }
    EXPECT_EQ(must(session.run(join(std::span(clips).last(1)), {})).full_text,
              "And Mr. John Dashwood had then leisure to consider how much there might be prudently in his power to do "
              "for them.");
}

TEST_F(WhisperTinyEnglish, StopsThePreviewInFlightAndStillWritesWhatARunWrites) {
    auto session = must(NativeSession::create(must(NativeModel::load(weights("ggml-tiny.en.bin")))));
    const std::vector<float> samples = join(human_speech_files());
    const std::string run = must(session.run(samples, {})).full_text;
    auto stream = must(NativeStream::begin(session, {}));
    const auto audio = std::span(samples);
    constexpr std::size_t kSecond = 16000;
    must(stream.feed(audio.first(audio.size() / 2)));

    // This feed ends in a preview of some 20 s of audio, which takes far longer than the wait before the stop.
    const auto middle = audio.subspan(audio.size() / 2, audio.size() / 2 - 2 * kSecond);
    auto stopped = std::async(std::launch::async, [&] { return stream.feed(middle); });
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
    stream.stop_previews();
    EXPECT_FALSE(must(stopped.get()).tentative_changed);
    for (const auto second : {audio.last(2 * kSecond).first(kSecond), audio.last(kSecond)}) {
        EXPECT_FALSE(must(stream.feed(second)).tentative_changed) << "no other preview";
    }
    must(stream.finalize());
    EXPECT_EQ(session.read_result().full_text, run);
}

}  // namespace
}  // namespace quenlix::testing
