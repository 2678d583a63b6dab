#include <future>
#include <optional>
#include <thread>

#include <gtest/gtest.h>

#include "audio_toolkit/audio/wav.h"
#include "base/handle.h"
#include "model.h"
#include "support/results.h"
#include "support/signals.h"
#include "support/trained_weights.h"
#include "vocalith_binding/logging.h"
#include "vocalith_binding/stream.h"
#include "whisper_detection.h"

namespace quenlix::testing {
namespace {

using namespace vocalith_binding;

class TrainedWhisper : public TrainedWeights {
protected:
    TrainedWhisper() {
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

/// The final text of a stream fed the samples a few seconds at a time.
std::string streamed(NativeSession& session, std::span<const float> samples, const RunParams& params) {
    auto stream = must(NativeStream::begin(session, params));
    for (std::size_t offset = 0; offset < samples.size(); offset += 64000) {
        must(stream.feed(samples.subspan(offset, std::min<std::size_t>(64000, samples.size() - offset))));
    }
    must(stream.finalize());
    return session.read_result().full_text;
}

TEST_F(TrainedWhisper, StreamsWhatARunOverTheSameSamplesWrites) {
    auto session = must(NativeSession::create(must(NativeModel::load(weights("ggml-tiny.en.bin")))));
    // A clip; three of them, in one window; and all of them twice, in two windows and the rest.
    const std::vector<fs::path> clips = human_speech_files();
    std::vector<std::vector<fs::path>> recordings{{clips[1]}, {clips.begin() + 2, clips.end()}, clips};
    recordings.back().insert(recordings.back().end(), clips.begin(), clips.end());

    for (const auto& recording : recordings) {
        const std::vector<float> samples = join(recording);
        const std::string run = must(session.run(samples, {})).full_text;
        EXPECT_EQ(streamed(session, samples, {}), run) << samples.size() / 16000.0 << " s from " << recording[0];
    }
    EXPECT_EQ(must(session.run(join(std::span(clips).last(1)), {})).full_text,
              "And Mr. John Dashwood had then leisure to consider how much there might be prudently in his power to do "
              "for them.");
}

TEST_F(TrainedWhisper, StopsThePreviewInFlightAndStillWritesWhatARunWrites) {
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
    // Which gives back the previews' memory, before the last samples come.
    must(stream.feed({}));
    for (const auto second : {audio.last(2 * kSecond).first(kSecond), audio.last(kSecond)}) {
        EXPECT_FALSE(must(stream.feed(second)).tentative_changed) << "no other preview";
    }
    must(stream.finalize());
    EXPECT_EQ(session.read_result().full_text, run);
}

TEST_F(TrainedWhisper, AbortsTheFinalPassInFlightAndTheNextStreamWritesWhatARunWrites) {
    auto session = must(NativeSession::create(must(NativeModel::load(weights("ggml-tiny.en.bin")))));
    const std::vector<float> samples = join(human_speech_files());
    constexpr std::size_t kSecond = 16000;
    const auto audio = std::span(samples).first(std::min(samples.size(), 8 * kSecond));
    {
        auto stream = must(NativeStream::begin(session, {}));
        stream.stop_previews();
        must(stream.feed(audio));
        // The finalize decodes all of the audio, which takes far longer than the wait before the abort.
        auto finalized = std::async(std::launch::async, [&] { return stream.finalize(); });
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
        stream.abort();
        const auto outcome = finalized.get();
        ASSERT_FALSE(outcome);
        EXPECT_EQ(outcome.error().kind, BindingError::Kind::Aborted);
    }
    {
        auto stream = must(NativeStream::begin(session, {}));
        stream.abort();
        EXPECT_EQ(stream.feed(audio.first(kSecond)).error().kind, BindingError::Kind::Aborted);
    }
    EXPECT_EQ(streamed(session, audio, {}), must(session.run(audio, {})).full_text);
}

/// How often a run of whisper.cpp asked whether to stop, in all and by its first decoder step's logits.
struct StopQuestions {
    int asked = 0;
    std::optional<int> asked_before_decoding;
};

TEST_F(TrainedWhisper, AsksWhetherToStopInsideTheEncodersGraphs) {
    use_whisper_cpp_directly();
    const auto model = must(vocalith::Model::load(weights("ggml-tiny.en.bin")));
    const Handle<whisper_state, whisper_free_state> state(whisper_init_state(model.context()));
    const std::vector<fs::path> clips = human_speech_files();
    const std::vector<float> samples = join(std::span(clips).first(1));
    StopQuestions questions;
    auto params = whisper_full_default_params(WHISPER_SAMPLING_GREEDY);
    params.n_threads = model.pass_threads().count;
    params.abort_callback = [](void* data) {
        ++static_cast<StopQuestions*>(data)->asked;
        return false;
    };
    params.abort_callback_user_data = &questions;
    params.logits_filter_callback = [](whisper_context*, whisper_state*, const whisper_token_data*, int, float*,
                                       void* data) {
        auto& seen = *static_cast<StopQuestions*>(data);
        if (!seen.asked_before_decoding) seen.asked_before_decoding = seen.asked;
    };
    params.logits_filter_callback_user_data = &questions;
    ASSERT_EQ(whisper_full_with_state(model.context(), state.get(), params, samples.data(), samples.size()), 0);

    // As released, whisper.cpp asks once after the encoder's three graphs and once after each decoder step, which lets
    // a stopped pass compute its whole encoder first; patched, the graphs ask after each of their hundreds of nodes.
    ASSERT_TRUE(questions.asked_before_decoding.has_value());
    EXPECT_GT(*questions.asked_before_decoding, 100);
}

TEST_F(TrainedWhisper, DetectsTheLanguageAsWhisperCppDoesAndWritesWhatTheLanguageGivenWrites) {
    const fs::path model = multilingual_whisper();
    const auto loaded = must(NativeModel::load(model));
    auto session = must(NativeSession::create(loaded));
    use_whisper_cpp_directly();
    const auto direct = must(vocalith::Model::load(model));
    // Each clip; and all of them twice, whose second window begins where the detection encoded nothing.
    const std::vector<fs::path> clips = human_speech_files();
    std::vector<std::vector<fs::path>> recordings;
    for (const fs::path& clip : clips) recordings.push_back({clip});
    recordings.push_back(clips);
    recordings.back().insert(recordings.back().end(), clips.begin(), clips.end());

    for (const auto& recording : recordings) {
        const std::vector<float> samples = join(recording);
        const auto seconds = fmt::format("{} s from {}", samples.size() / 16000.0, recording[0]);
        const RunResult detected = must(session.run(samples, {}));
        EXPECT_EQ(detected.detected_language.value_or("(none)"), language_whisper_cpp_detects(direct, samples))
            << seconds;
        EXPECT_EQ(detected.detected_language, "en") << seconds;
        EXPECT_EQ(timed_segments(detected), timed_segments(must(session.run(samples, {.language = "en"})))) << seconds;
        if (recording.size() > 1 && loaded->capabilities().supports_streaming) {
            EXPECT_EQ(streamed(session, samples, {}), detected.full_text) << seconds;
        }
    }
}

}  // namespace
}  // namespace quenlix::testing
