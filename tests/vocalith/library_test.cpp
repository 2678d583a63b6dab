/*
 * Runs miniature models through the binding and checks what comes back: texts, languages, times,
 * streams and the errors for files and requests that are refused. Most tests open a session on a
 * named model, run it on humming of a given length and compare the text with the sentence that
 * model is known to say. Where the program's own wrapper offers no way to ask, a test calls the
 * library's C functions and reads the session's result through the binding.
 */
#include <cstring>

#include <gmock/gmock.h>

#include "base/file.h"
#include "base/handle.h"
#include "support/captured_log.h"
#include "support/results.h"
#include "support/vocalith/miniature_whisper.h"
#include "vocalith_binding/logging.h"
#include "vocalith_binding/marshalling.h"
#include "vocalith_binding/stream.h"
#include "whisper_detection.h"

namespace quenlix::testing {
namespace {

using namespace vocalith_binding;
using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::Not;
using ::testing::StartsWith;

class NativeLibrary : public ::testing::Test {
protected:
    // Runs before each test's body, so the log callback is in place before the backends start and
    // the backends before a model loads.
    NativeLibrary() {
        install_log_callback();
        must(init_backends_default());
    }

    static NativeSession open(const std::string& name) {
        return must(NativeSession::create(must(NativeModel::load(miniature_whisper(name)))));
    }

    // Gives "(loaded)" in place of an error, so that a file accepted against expectation fails the
    // caller's text comparison and shows up in its message. The name with an umlaut takes each of
    // these loads through a path that is not plain ASCII.
    std::string load_error(const std::string& bytes) const {
        const auto model = NativeModel::load(folder.write("mödel.bin", bytes));
        return model ? "(loaded)" : model.error().text();
    }

    /// Through the library's own functions, for what the program never asks of it.
    static vocalith_model* load_directly(const std::string& name) {
        // The caller owns the model that comes back and frees it with vocalith_model_free.
        // EXPECT_EQ does not leave the function, so the pointer is returned after a failed load
        // too.
        const auto params = new_record(vocalith_model_load_params_init);
        vocalith_model* model = nullptr;
        EXPECT_EQ(vocalith_model_load_file(to_utf8(miniature_whisper(name)).c_str(), &params, &model), VOCALITH_OK);
        return model;
    }

    // The caller owns the session and has to free it before the model it was opened on.
    static vocalith_session* open_directly(vocalith_model* model) {
        const auto params = new_record(vocalith_session_params_init);
        vocalith_session* session = nullptr;
        EXPECT_EQ(vocalith_session_init(model, &params, &session), VOCALITH_OK);
        return session;
    }

    TemporaryFolder folder;
};

TEST_F(NativeLibrary, ComputesOnTheProcessorOnly) {
    const auto devices = list_native_devices();
    // Stops the test here if the count is wrong, because the lines below index the first device.
    ASSERT_EQ(devices.size(), 1u);
    EXPECT_EQ(devices[0].kind, "cpu");
    EXPECT_GT(devices[0].memory_total, 0u);

    const auto model = must(NativeModel::load(miniature_whisper("mini-english"), {.device = devices[0]}));
    EXPECT_EQ(model->backend(), "cpu");
    EXPECT_EQ(must(model->device_info()).handle, devices[0].handle);
    // Asking for a backend that is not there has to be an error, not a quiet fall back to the
    // processor.
    const auto on_gpu = NativeModel::load(miniature_whisper("mini-english"), {.backend = BackendPreference::Vulkan});
    EXPECT_EQ(on_gpu.error().kind, BindingError::Kind::Backend);
}

TEST_F(NativeLibrary, FollowsTheLanguageTheTaskAndThePrompt) {
    auto session = open("mini-german");
    // Every call goes to the same session, so a setting that outlived its run would show in the
    // next text.
    const auto say = [&](const RunParams& params) { return must(session.run(humming(2), params)); };

    const RunResult detected = say({});
    EXPECT_EQ(detected.full_text, "Der Fuchs springt.");
    EXPECT_EQ(detected.detected_language, "de");
    ASSERT_EQ(detected.segments.size(), 1u);
    EXPECT_EQ(detected.segments[0].time.end_ms, 2000);
    ASSERT_EQ(detected.tokens.size(), 3u);
    // A token keeps the space before its word, while full_text starts without one.
    EXPECT_EQ(detected.tokens[1].text, " Fuchs");

    EXPECT_EQ(say({.task = Task::Translate, .target_language = "en"}).full_text, "The fox jumps.");
    EXPECT_EQ(say({.language = "en", .extension = WhisperExtension{"Kubernetes, Quenlix"}}).full_text,
              "Quenlix is listening.");

    // The run before this one had a prompt and the same language. Only the prompt is gone now, so
    // the usual sentence shows that it was not kept. A language that is given is not reported as
    // detected.
    const RunResult chosen = say({.language = "en"});
    EXPECT_EQ(chosen.full_text, kMiniatureSentence) << "nothing is left of the earlier prompt";
    EXPECT_EQ(chosen.detected_language, std::nullopt);
}

TEST_F(NativeLibrary, DetectsTheLanguageAsWhisperCppDoesAndWritesWhatThatLanguageGivenWrites) {
    use_whisper_cpp_directly();
    for (const char* name : {"mini", "mini-german"}) {
        auto session = open(name);
        // Loads the same file a second time through the other wrapper, so that both detections
        // work on equal weights and equal samples.
        const auto direct = must(vocalith::Model::load(miniature_whisper(name)));
        // One window; and two, whose second begins where the detection encoded nothing.
        for (const double seconds : {2.0, 40.0}) {
            const std::vector<float> samples = humming(seconds);
            const RunResult detected = must(session.run(samples, {}));
            ASSERT_TRUE(detected.detected_language.has_value()) << name;
            EXPECT_EQ(*detected.detected_language, language_whisper_cpp_detects(direct, samples)) << name;
            // Runs again with the detected language given. Equal segments, times included, show
            // that detecting changes nothing but who names the language.
            const RunResult given = must(session.run(samples, {.language = *detected.detected_language}));
            EXPECT_EQ(timed_segments(detected), timed_segments(given)) << name << ", " << seconds << " s";
        }
    }
}

TEST_F(NativeLibrary, TimesEveryWordThroughItsTokensWhenAsked) {
    // The program asks for the library's choice of timestamps, which is the cheaper segments.
    auto session = open("mini-german");
    const RunResult chosen = must(session.run(humming(2), {}));
    EXPECT_EQ(chosen.raw_text, " Der Fuchs springt.");
    EXPECT_EQ(chosen.timestamp_kind, TimestampKind::Segment);
    EXPECT_TRUE(chosen.words.empty());
    // A token that belongs to no word has -1 here, as all do while only segments are timed.
    EXPECT_EQ(chosen.tokens.at(1).word, -1);
    EXPECT_TRUE(chosen.speaker_segments.empty());
    EXPECT_EQ(chosen.timings.audio_ms, 2000);
    EXPECT_GT(chosen.timings.compute_ms, 0);

    // The model is declared before the session, so the session is freed first when the test ends.
    const Handle<vocalith_model, vocalith_model_free> model(load_directly("mini-german"));
    const Handle<vocalith_session, vocalith_session_free> direct(open_directly(model.get()));
    auto params = new_record(vocalith_run_params_init);
    params.timestamps = VOCALITH_TIMESTAMPS_WORD;
    const std::vector<float> samples = humming(2);
    ASSERT_EQ(vocalith_run(direct.get(), samples.data(), samples.size(), &params), VOCALITH_OK);
    const RunResult result = RunResult::read(direct.get());
    // Words were asked for, yet the kind reported is the finer one, since each word's start is
    // taken from its first token.
    EXPECT_EQ(result.timestamp_kind, TimestampKind::Token);

    std::vector<std::string> words;
    for (const auto& word : result.words) words.push_back(word.text);
    ASSERT_THAT(words, ElementsAre("Der", "Fuchs", "springt."));
    ASSERT_EQ(result.segments.size(), 1u);
    EXPECT_EQ(result.segments[0].words.first, 0);
    EXPECT_EQ(result.segments[0].words.count, 3);
    // Carries each word's end to the next word, whose start may equal it but not come before it.
    // The last end is then held against the 2000 ms of sound.
    std::int64_t previous_end = 0;
    for (std::size_t index = 0; index < result.words.size(); ++index) {
        const auto& word = result.words[index];
        EXPECT_EQ(word.segment, 0u);
        EXPECT_GE(word.time.start_ms, previous_end) << word.text;
        EXPECT_LE(word.time.start_ms, word.time.end_ms) << word.text;
        previous_end = word.time.end_ms;
        ASSERT_GE(word.tokens.count, 1) << word.text;
        const auto& first_token = result.tokens.at(word.tokens.first);
        // The links have to agree in both directions: the word names its first token, and that
        // token names the word by its index.
        EXPECT_EQ(first_token.word, static_cast<std::int32_t>(index));
        EXPECT_EQ(first_token.time.start_ms, word.time.start_ms);
    }
    EXPECT_LE(previous_end, 2000);
}

TEST_F(NativeLibrary, TakesRecordingsOfAnyLength) {
    auto session = open("mini-streaming");
    const auto text_of = [&](const std::vector<float>& samples) { return must(session.run(samples, {})).full_text; };
    // No samples, a single zero and 16000 zeros all count as runs that succeed with an empty text,
    // since must would fail the test on an error.
    EXPECT_EQ(text_of({}), "");
    EXPECT_EQ(text_of({0}), "");
    EXPECT_EQ(text_of(std::vector<float>(16000)), "");
    // Whisper works in windows of 30 s, so 40 s take two and the sentence comes twice.
    EXPECT_EQ(text_of(humming(40)), fmt::format("{0} {0}", kMiniatureSentence));
}

TEST_F(NativeLibrary, CarriesThePromptToEveryWindowButNotTheTextOfTheWindowBefore) {
    // The model says its prompted sentence after a prompt, or after its English sentence in the text before.
    auto session = open("mini-streaming");
    const RunParams prompted{.extension = WhisperExtension{"Kubernetes, Quenlix"}};
    // The prompted sentence from both windows shows that the prompt reached the second as well as
    // the first.
    EXPECT_EQ(must(session.run(humming(40), prompted)).full_text, "Quenlix is listening. Quenlix is listening.");
    EXPECT_EQ(must(session.run(humming(40), {})).full_text, fmt::format("{0} {0}", kMiniatureSentence));
    // No prompt is given. The first window therefore says the usual sentence, and the second,
    // which now sees that sentence as the text before, says the prompted one.
    const RunParams conditioned{.extension = WhisperExtension{.condition_on_previous_text = true}};
    EXPECT_EQ(must(session.run(humming(40), conditioned)).full_text,
              fmt::format("{} Quenlix is listening.", kMiniatureSentence));
}

TEST_F(NativeLibrary, ReportsWhatAModelCanDoAndRefusesTheRest) {
    auto deep = open("mini");
    const NativeCapabilities multilingual = deep.model().capabilities();
    EXPECT_EQ(multilingual.languages.size(), 99u);
    EXPECT_TRUE(multilingual.supports_language_detect && multilingual.supports_translate);
    EXPECT_FALSE(multilingual.supports_streaming);
    // The refusal comes from begin itself, before any sound is fed.
    EXPECT_EQ(NativeStream::begin(deep, {}).error().kind, BindingError::Kind::NotImplemented);
    EXPECT_EQ(must(deep.run(humming(0.1), {})).full_text, kMiniatureSentence);

    auto quantised = open("mini-english");
    const NativeCapabilities english = quantised.model().capabilities();
    EXPECT_THAT(english.languages, ElementsAre("en"));
    EXPECT_FALSE(english.supports_language_detect || english.supports_translate);
    // Three requests this model cannot meet, each told apart by its status: a language it lacks, a
    // translation, and an extension meant for another kind of model.
    EXPECT_THAT(quantised.run(humming(1), {.language = "de"}).error().text(), HasSubstr("(status 10)"));
    EXPECT_THAT(quantised.run(humming(1), {.task = Task::Translate}).error().text(), HasSubstr("(status 11)"));
    EXPECT_THAT(quantised.run(humming(1), {.extension = SortformerExtension{}}).error().text(),
                HasSubstr("(status 15)"));
    // The same session still runs after the three refusals.
    EXPECT_EQ(must(quantised.run(humming(1), {})).full_text, kMiniatureSentence);
}

TEST_F(NativeLibrary, StreamsATextThatOnlyGrowsToWhatARunWrites) {
    auto session = open("mini-streaming");
    const CapturedLog log;
    // One window, then two; the model says a word more for every 0.15 seconds of sound.
    for (const double seconds : {2.0, 40.0}) {
        const std::vector<float> samples = humming(seconds);
        // The whole recording in one run gives the text that the stream has to arrive at.
        const std::string run = must(session.run(samples, {})).full_text;
        auto stream = must(NativeStream::begin(session, {}));
        std::string committed;
        // Blocks of 800 samples are 50 ms at 16 kHz. The subspan needs 800 samples left at each
        // offset, so the lengths above have to be whole blocks: 2 s are 40 of them and 40 s are
        // 800.
        for (std::size_t offset = 0; offset < samples.size(); offset += 800) {
            const StreamUpdate update = must(stream.feed(std::span(samples).subspan(offset, 800)));
            const StreamText text = stream.text();
            // Committed text may be added to but not taken back. The first round compares with an
            // empty string, which any text starts with.
            ASSERT_THAT(text.committed, StartsWith(committed));
            ASSERT_EQ(update.committed_changed, text.committed != committed);
            // Covers the first 20 blocks, one second of sound, where even the tentative part may
            // hold nothing but the beginning of the sentence. An empty text passes.
            if (offset < 16000) {
                ASSERT_THAT(kMiniatureSentence, StartsWith(text.committed + text.tentative));
            }
            committed = text.committed;
        }
        // All sound is fed but the stream is not finalized, so part of the text may still be
        // tentative. The two parts together already have to equal the run, and finalize then turns
        // the rest into committed text.
        EXPECT_EQ(stream.text().committed + stream.text().tentative, run);

        must(stream.finalize());
        EXPECT_EQ(stream.text().committed, run);
        EXPECT_EQ(session.read_result().full_text, run);
        EXPECT_EQ(session.read_result().detected_language, "en");
    }
    EXPECT_THAT(log.text(), Not(HasSubstr("abort"))) << "a window decoded alone is no failure";
}

TEST_F(NativeLibrary, SaysWhyAFileIsNoModel) {
    const std::string good = must(read_file(miniature_whisper("mini-english")));
    // The undamaged file has to load first, or the refusals below would say nothing about the
    // damage.
    EXPECT_EQ(load_error(good), "(loaded)");
    EXPECT_THAT(NativeModel::load(folder / "none.bin").error().text(), StartsWith("model file not found: "));
    EXPECT_THAT(NativeModel::load(folder.path()).error().text(), StartsWith("model file not found: "));
    // Only the first four bytes are replaced, so the file keeps its length and the refusal rests
    // on the format. Its status differs from that of a damaged file.
    EXPECT_THAT(load_error("GGUF" + good.substr(4)), HasSubstr("not GGUF files (status 5)"));
    EXPECT_FALSE(NativeModel::loads_format(ModelFileFormat::Gguf)) << "as a file of that format tells";
    EXPECT_TRUE(NativeModel::loads_format(ModelFileFormat::Ggml));
    EXPECT_EQ(vocalith_loads_file_format(0), 0);

    const std::size_t first_tensor = good.find("encoder.positional_embedding") - 20;
    // Cuts the file at nothing, within the leading numbers, right before the first tensor, in the
    // middle, and one byte short of the end.
    for (const std::size_t length : {std::size_t{0}, std::size_t{30}, first_tensor, good.size() / 2, good.size() - 1}) {
        EXPECT_THAT(load_error(good.substr(0, length)), HasSubstr("damaged or not a speech model (status 4)"))
            << length;
    }
    // A model that is whole but followed by further bytes is refused like one that is cut short.
    EXPECT_THAT(load_error(good + "trailing bytes"), HasSubstr("(status 4)"));
}

TEST_F(NativeLibrary, SurvivesAnAbsurdValueInEveryNumberOfTheStructure) {
    const std::string good = must(read_file(miniature_whisper("mini-english")));
    // Comes to 64376: the leading 56 bytes, then 80 * 201 values of four bytes. The two vocabulary
    // numbers tried below are thus at 64376 and 64380.
    const std::size_t vocabulary = 56 + 80 * 201 * 4;
    const std::size_t first_tensor = good.find("encoder.positional_embedding") - 20;
    std::vector<std::size_t> offsets{vocabulary, vocabulary + 4};
    for (std::size_t offset = 0; offset < 56; offset += 4) offsets.push_back(offset);
    // Starts 20 bytes before the tensor's name, so the first five numbers lie ahead of it and the
    // sixth write falls on the name's own first four letters.
    for (std::size_t offset = 0; offset < 24; offset += 4) offsets.push_back(first_tensor + offset);

    for (const std::size_t offset : offsets) {
        for (const std::int32_t value : {-1, 5, 30, 0x7fffffff}) {
            // A fresh copy each time, so that one number at a time is wrong. With 22 offsets and
            // four values that makes 88 loads. The bytes are copied in because an offset after the
            // vocabulary need not be a multiple of four.
            std::string bytes = good;
            std::memcpy(&bytes[offset], &value, sizeof value);
            EXPECT_THAT(load_error(bytes), StartsWith("model load failed: ")) << value << " at " << offset;
        }
    }
}

}  // namespace
}  // namespace quenlix::testing
