/*
 * Tests the binding over a scripted native library, whose fields decide what it returns and whose
 * record shows which calls reached it. A test usually opens a session, sets up the script, makes a
 * call, and compares the converted result or the exact error text. The record then proves the
 * negative cases too: that a refused call stopped in the binding, or that everything was freed in
 * the right order.
 */
#include <gmock/gmock.h>

#include <future>

#include "support/captured_log.h"
#include "support/eventually.h"
#include "support/results.h"
#include "support/vocalith/scripted_vocalith.h"
#include "vocalith_binding/logging.h"
#include "vocalith_binding/stream.h"
#include "vocalith_binding/version.h"

namespace quenlix::testing {
namespace {

using namespace vocalith_binding;
using namespace std::string_literals;
using ::testing::ElementsAre;
using ::testing::HasSubstr;

// Each test gets a fresh library script, and 160 samples of silence to run on.
class Binding : public ::testing::Test {
protected:
    // The model is handed to the session as a temporary, so afterwards it is reached through
    // session.model().
    static NativeSession open() { return must(NativeSession::create(must(NativeModel::load("model.bin")))); }

    ScriptedVocalith library;
    const std::vector<float> samples = std::vector<float>(160);
};

TEST_F(Binding, TurnsStatusesIntoMessages) {
    // Statuses in one row share a prefix. Status 19 has an empty one, so its text starts directly
    // with the context.
    const std::pair<std::vector<std::uint32_t>, std::string> kinds[] = {
        {{1, 9}, "invalid argument: "},
        {{2}, "not implemented by this model: "},
        {{3}, "model file not found: "},
        {{4, 5, 6}, "model load failed: "},
        {{7}, "out of memory: "},
        {{8}, "backend error: "},
        {{10, 11, 12, 15, 16}, "unsupported request: "},
        {{13}, "operation aborted: "},
        {{14}, "ABI struct-size mismatch: "},
        {{17}, "input too long: "},
        {{18}, "output truncated before end-of-stream: "},
        {{19}, ""},
    };
    for (const auto& [statuses, prefix] : kinds) {
        for (const auto status : statuses) {
            // Status 9 with the context "run" has to give "invalid argument: run: scripted (status
            // 9)".
            EXPECT_EQ(check_status(status, "run").error().text(),
                      fmt::format("{}run: scripted (status {})", prefix, status));
        }
    }
    // A status unknown to the library has no text of its own, and without a context its number
    // takes that place too.
    EXPECT_EQ(check_status(42).error().text(), "status 42 (status 42)");
}

TEST_F(Binding, ComparesBaseVersions) {
    // What follows the three numbers is ignored if it is a suffix or a lone dot, but a fourth
    // number makes it another version.
    for (const char* version : {"0.2.4", "0.2.4-rc1", "0.2.4."}) EXPECT_TRUE(check_version(version)) << version;
    for (const char* version : {"0.2.4.1", "v0.2.4", ""}) EXPECT_FALSE(check_version(version)) << version;
    EXPECT_EQ(
        check_version("0.2.5").error().text(),
        "native library version mismatch: loaded vocalith library is 0.2.5, but these bindings were generated for "
        "0.2.4 (base versions must match pre-1.0)");
}

TEST_F(Binding, HintsAtTheBackendsOnlyWhenThereIsNoDevice) {
    // The failure stays scripted for both loads, so only the emptied device list can account for
    // the hint. The first text is compared whole to show that the hint is absent there.
    library.fail("load", VOCALITH_BACKEND_ERROR);
    EXPECT_EQ(NativeModel::load("m.bin").error().text(), "backend error: load m.bin: scripted (status 8)");
    library.devices.clear();
    EXPECT_THAT(NativeModel::load("m.bin").error().text(), HasSubstr("(status 8); dynamic-backends builds require"));
}

TEST_F(Binding, RefusesWhatCannotCrossTheBoundary) {
    auto session = open();
    // The s suffix keeps the text behind the NUL; a plain literal would end at "ab" and nothing
    // would be refused. The reported position counts from zero.
    EXPECT_EQ(session.run(samples, {.extension = WhisperExtension{"ab\0c"s}}).error().text(),
              "string contains an interior NUL byte: nul byte found in provided data at position: 2");
    EXPECT_EQ(NativeModel::load("a\0b"s).error().kind, BindingError::Kind::InteriorNul);
    // The span claims 2147483648 samples, one more than the largest 32-bit integer, over a buffer
    // of 160. The length must therefore be refused before a sample is read.
    EXPECT_EQ(session.run({samples.data(), std::size_t{1} << 31}, {}).error().text(),
              "invalid argument: length 2147483648 exceeds i32::MAX");
    // Both calls come from open(), so none of the three refusals reached the library.
    EXPECT_THAT(library.calls(), ElementsAre("load backend=0 device=-", "session"));
}

TEST_F(Binding, ReadsWhateverTheLibraryReturns) {
    auto session = open();
    // A null text becomes an empty string, while an empty language becomes no value, since the
    // language is optional in the result.
    library.text = nullptr;
    library.detected_language = "";
    const RunResult empty = must(session.run(samples, {}));
    EXPECT_EQ(empty.full_text, "");
    EXPECT_EQ(empty.detected_language, std::nullopt);
    EXPECT_EQ(empty.timestamp_kind, TimestampKind::None);

    library.text = "so f\xff";
    // A truncated run is an error that still carries what was recognised. The byte 0xFF is not
    // valid UTF-8 and turns into U+FFFD instead of spoiling the text.
    library.fail("run", VOCALITH_TRUNCATED);
    EXPECT_EQ(session.run(samples, {}).error().partial_result->full_text, "so f\uFFFD");

    // A null entry becomes an empty string, so the entries keep their number and places.
    library.languages = {"en", nullptr};
    EXPECT_THAT(session.model().capabilities().languages, ElementsAre("en", ""));
    EXPECT_EQ(session.model().device_info().error().text(), "backend error: model has no resolved device");
}

TEST_F(Binding, CopiesTheWholeResultInOrder) {
    auto session = open();
    library.text = "Hi there.";
    library.raw_text = " Hi there.";
    // Times are a start and an end, but words and tokens are a first index and a count: {0, 2}
    // means words 0 and 1. Below, the second word has tokens {1, 2}, which are tokens 1 and 2.
    library.segments = {{.time = {0, 900}, .words = {0, 2}, .tokens = {0, 3}, .text = " Hi there.", .speaker = 1}};
    library.speaker_segments = {{.time = {0, 450}, .speaker = 1, .confidence = 0.5f},
                                {.time = {450, 900}, .speaker = 2, .confidence = 0.25f}};
    library.words = {{.time = {0, 300}, .tokens = {0, 1}, .text = "Hi"},
                     {.time = {300, 900}, .tokens = {1, 2}, .text = "there."}};
    library.tokens = {{.id = 7, .probability = 0.9f, .time = {0, 300}, .word = 0, .text = " Hi"},
                      {.id = 8, .time = {300, 800}, .word = 1, .text = " there"},
                      {.id = 9, .time = {800, 900}, .word = 1, .text = "\xff."}};
    library.timings = {.audio_ms = 1000, .compute_ms = 42};

    const RunResult result = must(session.run(samples, {}));
    EXPECT_EQ(result.raw_text, " Hi there.");
    ASSERT_EQ(result.segments.size(), 1u);
    EXPECT_EQ(result.segments[0].words.count, 2);
    EXPECT_EQ(result.segments[0].speaker, 1u);
    ASSERT_EQ(result.speaker_segments.size(), 2u);
    EXPECT_EQ(result.speaker_segments[1].time.start_ms, 450);
    EXPECT_EQ(result.speaker_segments[1].confidence, 0.25f);
    ASSERT_EQ(result.words.size(), 2u);
    EXPECT_EQ(result.words[1].text, "there.");
    EXPECT_EQ(result.words[1].tokens.first, 1);
    EXPECT_EQ(result.words[1].time.end_ms, 900);
    ASSERT_EQ(result.tokens.size(), 3u);
    EXPECT_EQ(result.tokens[2].text, "\uFFFD.");
    EXPECT_EQ(result.tokens[2].word, 1);
    EXPECT_EQ(result.timings.audio_ms, 1000);
    EXPECT_EQ(result.timings.compute_ms, 42);
    // Every item is read once, kind by kind, and the timings come last.
    EXPECT_THAT(library.reads.copy(), ElementsAre("segment 0", "speaker segment 0", "speaker segment 1", "word 0",
                                                  "word 1", "token 0", "token 1", "token 2", "timings"));
}

TEST_F(Binding, AllowsOneStreamAndNoRunBesideIt) {
    {
        auto session = open();
        {
            auto first = must(NativeStream::begin(session, {}));
            EXPECT_EQ(session.run(samples, {}).error().text(),
                      "model busy: a stream is active on this model; finish or drop it before run()");
            EXPECT_EQ(NativeStream::begin(session, {}).error().text(),
                      "model busy: a stream is already active on this model");
            // Finalizing gives up the claim on the model although the stream object still exists,
            // so the next stream can begin.
            must(first.finalize());

            const auto second = must(NativeStream::begin(session, {}));
            // The older stream is reset while the second holds the model, and the run after it
            // must still be refused.
            first.reset();
            EXPECT_FALSE(session.run(samples, {})) << "a finished stream cannot end its successor's claim";
        }
        EXPECT_TRUE(session.run(samples, {}));
        EXPECT_EQ(library.count("reset"), 3u);
        // Of the three runs attempted, the two made beside a stream did not get as far as the
        // library.
        EXPECT_EQ(library.count("run"), 1u);
        // Emptied before the session goes out of scope, so that the last check sees just the
        // teardown: the session has to be freed before its model.
        library.recorded.lock()->clear();
    }
    EXPECT_THAT(library.calls(), ElementsAre("free session", "free model"));
}

TEST_F(Binding, StopsThePreviewsWhileAFeedHoldsTheModel) {
    auto session = open();
    auto stream = must(NativeStream::begin(session, {}));
    std::atomic<bool> stopped = false;
    library.on_call = [&](std::string_view call) {
        if (call == "stop previews") stopped = true;
        // The feed stays inside the library until the previews are stopped. If stop_previews
        // waited for the feed to end, each would wait for the other, and the flag would still be
        // false when this wait gave up.
        if (call == "feed") std::ignore = eventually([&] { return stopped.load(); });
        return VOCALITH_OK;
    };
    auto feed = std::async(std::launch::async, [&] { return stream.feed(samples); });
    // Makes sure the feed is under way, as stopping before it had begun would prove nothing.
    ASSERT_TRUE(eventually([&] { return library.count("feed") == 1; }));
    stream.stop_previews();
    EXPECT_TRUE(feed.get());
    EXPECT_TRUE(stopped);
}

TEST_F(Binding, ListsTheReadableDevicesUnderTheirOwnIndexes) {
    // The first device is skipped, yet the second keeps index 1, because an index must go on
    // naming the same device in the library.
    library.devices[0].is_readable = false;
    // The second field is null, so the display name falls back to "odd"; the empty id becomes no
    // value, and the type 9 becomes Unknown.
    library.devices.push_back({"odd", nullptr, "other", "", 9});
    const auto devices = list_native_devices();
    ASSERT_EQ(devices.size(), 1u);
    EXPECT_EQ(devices[0].index, 1u);
    EXPECT_EQ(devices[0].display_name(), "odd");
    EXPECT_EQ(devices[0].id, std::nullopt);
    EXPECT_EQ(devices[0].type, DeviceType::Unknown);
}

TEST_F(Binding, ForwardsLogLinesOfKnownLevels) {
    const CapturedLog log;
    install_log_callback();
    // The braces must come through as plain text and not be taken for a format placeholder, and
    // the two line ends shrink to one.
    library.log(1, "ready {}\n\n");
    // A null line must leave no trace, not even an empty line, as the whole log is compared below.
    library.log(1, nullptr);
    library.log(0, "dropped");
    library.log(6, "dropped");
    EXPECT_EQ(log.text(), "ready {}\n");
}

}  // namespace
}  // namespace quenlix::testing
