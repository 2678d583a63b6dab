/*
 * Runs every engine from samples to transcript on small fixture models that answer with fixed
 * phrases. A test loads a model by folder name, transcribes speech, silence or a constant sound,
 * and compares the text, segments or log. Sample counts just below and at a limit show where the
 * engines give up, and outcome turns errors into text so that both kinds of result compare alike.
 */
#include <gmock/gmock.h>

#include "base/text.h"
#include "fixtures.h"
#include "support/captured_log.h"

namespace vocalith_engines::testing {
namespace {

using enum InverseTextNormalization;
using ::testing::ElementsAre;
using ::testing::FloatNear;

// One second of zeros.
const std::vector<float> kSilence(kSampleRate);
// What is left when a model repeats itself without end: greedy decoding stops at the ninth equal
// token and keeps eight.
constexpr std::string_view kEightTimes = "la la la la la la la la";

// Matches the fields in the order start, end, text, with 0.1 ms of slack because the times are
// computed as floats.
auto segment(float start, float end, std::string text) {
    return ::testing::FieldsAre(FloatNear(start, 1e-4f), FloatNear(end, 1e-4f), text);
}

std::size_t word_count(const EngineResult<TranscriptionResult>& result) {
    const std::string text = must(result).text;
    // A count alone would accept any words, so this also rejects "wrong", the answer that fixtures
    // such as sense-voice-exact give to unexpected input.
    EXPECT_FALSE(quenlix::contains(text, "wrong"));
    return quenlix::split_whitespace(text).size();
}

TEST(SenseVoice, PassesTheLanguageAndTheNormalisation) {
    const auto model = load<SenseVoiceModel>("sense-voice-int8");
    EXPECT_EQ(outcome(model.transcribe(speech(), "de", On)), "config error: Unknown language: de");
    for (const char* language : {"auto", "en", ""}) {
        EXPECT_EQ(outcome(model.transcribe(speech(), language, On)), "Hello from Sense Voice.");
    }
    EXPECT_EQ(outcome(model.transcribe(speech(), "zh", On)), "你好好。");

    const auto plain = must(model.transcribe(speech(), "auto", Off));
    EXPECT_EQ(plain.text, "don't stop");
    // Segments keep the raw pieces, while the text has lost the space before 't. Each token lasts
    // 0.06 s, which is 6 feature frames of 160 samples at 16 kHz.
    EXPECT_THAT(plain.segments.value(),
                ElementsAre(segment(0, 0.06, "▁don"), segment(0.06, 0.12, "▁'t"), segment(0.12, 0.18, "▁stop")));
}

TEST(SenseVoice, SilenceAndScrapsGiveNothing) {
    const auto model = load<SenseVoiceModel>("sense-voice-int8");
    // The first stacked window needs 7 frames, or 400 + 6 * 160 = 1360 samples, so 1359 give no
    // input to the model. In these cases the segments are absent, not just empty.
    for (const auto& samples : {kSilence, sound(1359), sound(0)}) {
        const auto result = must(model.transcribe(samples, "auto", On));
        EXPECT_EQ(result.text, "");
        EXPECT_FALSE(result.segments);
    }
    EXPECT_EQ(outcome(model.transcribe(sound(1360), "auto", On)), "Hello");
}

TEST(SenseVoice, ItsOwnLanguageTableReplacesTheDefault) {
    const auto model = load<SenseVoiceModel>("sense-voice-only-chinese");
    // Even "auto" is refused, because the model's own table is not merged with the default one.
    EXPECT_EQ(outcome(model.transcribe(speech(), "auto", On)), "config error: Unknown language: auto");
    EXPECT_EQ(outcome(model.transcribe(speech(), "zh", On)), "你好好。");
}

TEST(SenseVoice, RecognisesNanoByItsMetadata) {
    // "any" would be an unknown language for an ordinary model of this class; here it is accepted,
    // and a token lasts 0.04 s instead of 0.06 s.
    const auto result = must(load<SenseVoiceModel>("nano").transcribe(speech(), "any", On));
    EXPECT_EQ(result.text, "Hello from Nano.");
    EXPECT_THAT(result.segments.value()[1], segment(0.04, 0.08, "▁from"));
}

TEST(CtcEngines, HandOverExactlyTheReferenceFeatures) {
    std::vector<float> quieter = speech();
    // The same speech at nine tenths of the volume shifts the log features only slightly. The
    // "wrong" it must produce proves that the exact fixtures do look at their input, so the
    // matching answers mean something.
    for (float& sample : quieter) sample *= 0.9f;

    const auto sense_voice = load<SenseVoiceModel>("sense-voice-exact");
    EXPECT_EQ(outcome(sense_voice.transcribe(speech(), "en", On)), "Hello from Sense Voice.");
    EXPECT_EQ(outcome(sense_voice.transcribe(quieter, "en", On)), "wrong");
    const auto gigaam = load<GigaAmModel>("gigaam-exact");
    EXPECT_EQ(outcome(gigaam.transcribe(speech())), "Привет от Гигаам.");
    EXPECT_EQ(outcome(gigaam.transcribe(quieter)), "wrong");
}

TEST(GigaAm, FindsItsBlankNamedOrNot) {
    for (const char* name : {"giga-am-v3-int8", "gigaam-unnamed-blank"}) {
        const auto model = load<GigaAmModel>(name);
        EXPECT_EQ(outcome(model.transcribe(speech())), "Привет от Гигаам.");
        EXPECT_EQ(outcome(model.transcribe(kSilence)), "");
        // One window takes 320 samples, so 319 give no frame and an empty text, and one more
        // sample gives the first piece.
        EXPECT_EQ(outcome(model.transcribe(sound(319))), "");
        EXPECT_EQ(outcome(model.transcribe(sound(320))), "При");
    }
}

TEST(Cohere, PromptsWithALanguageItKnows) {
    const auto model = load<CohereModel>("cohere-int8");
    // No language, "auto" and an unknown code all end in the same default and none of them is an
    // error.
    for (const auto& language : std::vector<std::optional<std::string>>{std::nullopt, "auto", "tlh"}) {
        EXPECT_EQ(outcome(model.transcribe(speech(), {.language = language})), "Hello from Cohere in 2 lines.");
    }
    const CapturedLog log;
    // "zh-Hant" still selects Chinese despite its suffix, and the request to translate is only
    // logged, not refused.
    EXPECT_EQ(outcome(model.transcribe(speech(), {.language = "zh-Hant", .translate = true})), "你好");
    EXPECT_TRUE(log.contains("ignoring translate=true"));
}

TEST(Cohere, StopsAtTheEndTheLimitOrRepeats) {
    const auto model = load<CohereModel>("cohere-int8");
    EXPECT_EQ(outcome(model.transcribe(kSilence)), "");
    EXPECT_EQ(outcome(model.transcribe(speech(), {.max_new_tokens = 0})), "");
    // The limit counts generated tokens and cuts the sentence without an error; a limit of 0 gives
    // an empty text.
    EXPECT_EQ(outcome(model.transcribe(speech(), {.max_new_tokens = 2})), "Hello from");
    EXPECT_EQ(outcome(model.transcribe(speech(), {.language = "fr"})), kEightTimes);
}

TEST(Cohere, RunsTheOtherExport) {
    const CapturedLog log;
    EXPECT_EQ(outcome(load<CohereModel>("cohere-other-export").transcribe(speech())), "Another export");
    // A prompt token that this vocabulary lacks is logged and the transcription goes on, whereas
    // Canary fails on one.
    EXPECT_TRUE(log.contains("Prompt token not found in vocab: <|nodiarize|>"));
}

TEST(Parakeet, TranscribesSpeechAndNotSilence) {
    const auto model = load<ParakeetModel>("parakeet-tdt-0.6b-v3-int8");
    EXPECT_EQ(outcome(model.transcribe(speech())), "Hello world. This is a test of local dictation.");
    const auto silent = must(model.transcribe(kSilence));
    EXPECT_EQ(silent.text, "");
    // Unlike SenseVoice, silence here gives a segment list that is present but empty.
    EXPECT_THAT(silent.segments.value(), ElementsAre());
}

TEST(Parakeet, TimesSentencesWithoutItsPaddingAtTenTokensAFrame) {
    const auto model = load<ParakeetModel>("parakeet-tdt-0.6b-v2-int8");
    // 8800 zeros at 16 kHz put the start of the sound at 0.55 s, so the times must count from the
    // caller's samples and not from the padding added before them.
    std::vector<float> late(8800);
    late.resize(kSampleRate, 0.5f);
    EXPECT_THAT(
        must(model.transcribe(late)).segments.value(),
        ElementsAre(segment(0.55, 0.55, "Hello world ."), segment(0.55, 0.68, "This is a test of local dictation.")));

    // Short enough for a single frame, which may yield at most ten tokens, so the last word is cut
    // off at "dic".
    const auto one_frame = must(model.transcribe(sound(1120)));
    EXPECT_EQ(one_frame.text, "Hello world. This is a test of local dic");
    EXPECT_THAT(one_frame.segments.value().back(), segment(0, 0.04, "This is a test of local dic"));
}

TEST(Parakeet, ALoneMarkerPartsNoWordsAndAnyFullStopEndsASentence) {
    const TimedToken tokens[] = {{"a", 0}, {" ", 1}, {"b", 2}, {" 3", 3}, {".5", 4}, {" ", 5}, {" ok", 6}};
    // The lone " " adds no gap, hence "ab", and starts no sentence, hence 6 and not 5. The full
    // stop inside ".5" ends the first one at the next token's time, 5; the last has no next token
    // and ends 0.05 s after its own.
    EXPECT_THAT(split_sentences(tokens), ElementsAre(segment(0, 5, "ab 3.5"), segment(6, 6.05, "ok")));
}

TEST(Canary, PromptsByLanguageTaskAndVariant) {
    for (const char* name : {"canary-180m-flash", "canary-1b-v2"}) {
        const auto model = load<CanaryModel>(name);
        EXPECT_EQ(outcome(model.transcribe(speech(), {"xx"})),
                  "config error: Prompt token not found in vocabulary: <|xx|>");
        EXPECT_EQ(outcome(model.transcribe(speech())), "Hello from Canary.");
        // The <unk> piece stays in the text here, whereas the SentencePiece decoder drops it.
        EXPECT_EQ(outcome(model.transcribe(speech(), {"de"})), "Guten Morgen<unk>");
        EXPECT_EQ(outcome(model.transcribe(speech(), {.language = "de", .translate = true})), "Good morning.");
        EXPECT_EQ(outcome(model.transcribe(speech(), {"fr"})), kEightTimes);
        EXPECT_EQ(outcome(model.transcribe(kSilence)), "");
    }
}

TEST(Canary, KeepsTheTranscriptOutOfTheLog) {
    const auto model = load<CanaryModel>("canary-180m-flash");
    const CapturedLog log;
    must(model.transcribe(speech()));
    EXPECT_FALSE(log.contains("Hello"));
    // Proves that the decoding steps were logged at all; without it the check above would also
    // pass on an empty log.
    EXPECT_TRUE(log.contains("Step 0: predicted token ID [REDACTED]"));
}

TEST(Moonshine, TranscribesWithAndWithoutMasks) {
    for (const char* name : {"moonshine-base", "moonshine-no-masks"}) {
        const auto model = load<MoonshineModel>(name);
        EXPECT_EQ(outcome(model.transcribe(kSilence)), "");
        EXPECT_EQ(outcome(model.transcribe(speech())), "Hello from Moonshine.");
    }
}

TEST(Moonshine, BoundsTheDurationAndTheTokens) {
    const auto model = load<MoonshineModel>("moonshine-talkative");
    const std::string refusal = "inference error: Audio duration must be between 0.1s and 64s, got ";
    // 1599 samples last 0.0999 s and print as 0.10s, so the message shows the limit itself
    // although the clip is just too short.
    EXPECT_EQ(outcome(model.transcribe(sound(1599))), refusal + "0.10s");
    EXPECT_EQ(outcome(model.transcribe(sound(1'024'001))), refusal + "64.00s");
    // Exactly 64 * 16000 samples are still accepted.
    EXPECT_EQ(outcome(model.transcribe(std::vector<float>(1'024'000))), "");
    EXPECT_EQ(word_count(model.transcribe(sound(1600))), 1);
    // The token limit grows with the duration and is rounded up: a tenth of a second allows 1, and
    // just over a second 7.
    EXPECT_EQ(word_count(model.transcribe(sound(16001))), 7);
}

TEST(MoonshineStreaming, CarriesItsStateThroughTheChunks) {
    const auto model = load<MoonshineStreamingModel>("moonshine-tiny-streaming-en");
    EXPECT_EQ(outcome(model.transcribe(speech())), "Hello from the stream.");
    for (const auto& samples : {kSilence, sound(0), sound(319)}) EXPECT_EQ(outcome(model.transcribe(samples)), "");

    // Thirteen full chunks of 1280 zeros and a short one of 320, with sound in the very last
    // sample. The text appears only if the incomplete chunk is processed too.
    std::vector<float> sound_in_the_short_last_chunk(13 * 1280 + 320);
    sound_in_the_short_last_chunk.back() = 0.5f;
    EXPECT_EQ(outcome(model.transcribe(sound_in_the_short_last_chunk)), "Hello from the stream.");
}

TEST(MoonshineStreaming, BoundsTheTokensByDurationAndConfiguration) {
    const auto model = load<MoonshineStreamingModel>("streaming-talkative");
    // The counts fit 6.5 tokens a second, rounded up: 8000 samples give 3.25, so 4, and 32000 give
    // 13. For 64000 that would be 26, but the model's own maximum holds it at 20.
    for (const auto& [samples, tokens] : {std::pair{1281, 1}, {8000, 4}, {32000, 13}, {64000, 20}}) {
        EXPECT_EQ(word_count(model.transcribe(sound(samples))), tokens);
    }
}

}  // namespace
}  // namespace vocalith_engines::testing
