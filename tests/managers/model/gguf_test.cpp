/*
 * Feeds the GGUF header reader byte strings built in memory and checks the status and fields it
 * returns. One full set of keys is padded with bulky data in front, followed by garbage and cut
 * off at each length. Well-formed headers with unwanted content leave fields empty, while
 * malformed ones make the whole file Unreadable.
 */
#include "managers/model/gguf.h"

#include <gmock/gmock.h>

#include "support/gguf_bytes.h"
#include "support/places.h"

namespace quenlix::testing::gguf {
namespace {

using ::testing::ElementsAre;

constexpr std::uint64_t kHuge = ~std::uint64_t{0};

GgufMetadata read(const std::string& bytes) {
    // The temporary folder lives until the end of this full expression, so the file still exists
    // while it is read.
    return read_gguf_metadata(TemporaryFolder().write("model.gguf", bytes));
}

std::vector<std::string> every_kept_key() {
    // The name ends in a lone byte E9, which is not valid UTF-8. The number 256 has a zero lowest
    // byte, so a flag taken from that byte alone would come out false.
    return {text("general.architecture", "whisper"),
            text("general.name", "Caf\xE9"),
            text("stt.variant", "tiny"),
            texts("general.languages", {"en", "de"}),
            pair("stt.capability.streaming", kU8, "\1"),
            pair("stt.capability.translate", kI32, raw<std::int32_t>(256)),
            pair("stt.capability.lang_detect", kBoolean, raw(false))};
}

TEST(Gguf, FindsItsKeysBehindALargeVocabulary) {
    auto pairs = every_kept_key();
    // The early name must lose to the later one. The 5000 numbers of four bytes each match the
    // 20,000 bytes of filler.
    pairs.insert(pairs.begin(), {text("general.name", "replaced later"),
                                 texts("tokenizer.tokens", std::vector<std::string>(200'000, "a token")),
                                 array("tokenizer.types", kI32, 5000, std::string(20'000, 'x'))});
    const GgufMetadata metadata = read(header(pairs));
    EXPECT_EQ(metadata.status, GgufStatus::Recognised);
    EXPECT_EQ(metadata.name, "Caf\uFFFD");
    EXPECT_EQ(metadata.variant, "tiny");
    EXPECT_THAT(metadata.languages.value(), ElementsAre("en", "de"));
    EXPECT_EQ(metadata.streaming, true);
    EXPECT_EQ(metadata.translate, true);
    EXPECT_EQ(metadata.lang_detect, false);
}

TEST(Gguf, StopsOnceItHasEveryKey) {
    auto pairs = every_kept_key();
    // A reader that went on after the seventh key would fail here.
    pairs.push_back("garbage");
    EXPECT_EQ(read(header(pairs)).status, GgufStatus::Recognised);
}

TEST(Gguf, UnexpectedTypesAndArchitecturesAreNoFailure) {
    const GgufMetadata metadata =
        read(header({text("general.architecture", "Whisper"), text("general.languages", "en"),
                     pair("general.name", kU8, "\1"), pair("stt.capability.streaming", kU16, raw<std::uint16_t>(1))}));
    EXPECT_EQ(metadata.status, GgufStatus::Unrecognised);
    EXPECT_FALSE(metadata.name || metadata.languages || metadata.streaming);
    EXPECT_EQ(read(header({})).status, GgufStatus::Unrecognised);
    // A list of no numbers is an empty list of languages, but a list holding a number is none at
    // all.
    EXPECT_THAT(read(header({array("general.languages", kI32, 0)})).languages.value(), ElementsAre());
    EXPECT_FALSE(read(header({array("general.languages", kU8, 1, "x")})).languages);
}

TEST(Gguf, RefusesAbsurdAndBrokenHeaders) {
    // Two sizes overflow 64 bits: kHuge - 7 plus the 8 bytes of its length field gives 0, and so
    // do 2^61 values of 8 bytes.
    const std::pair<std::string_view, std::string> cases[] = {
        {"wrong magic", "GGML" + preamble(0).substr(4)},
        {"old version", preamble(0, 1)},
        {"too many keys", preamble(kHuge)},
        {"endless key", preamble(1) + raw(kHuge)},
        {"endless text", header({pair("general.name", kString, raw(kHuge - 7))})},
        {"size that wraps around", header({array("other", kU64, std::uint64_t{1} << 61)})},
        {"endless list of texts", header({array("other", kString, 1 << 24)})},
        {"long kept list", header({texts("general.languages", std::vector<std::string>(5000, "en"))})},
        {"nested array", header({array("other", kArray, 0)})},
        {"unknown type", header({pair("other", 13, "12345678")})},
        {"keys beyond 16 MiB", header({text("other", std::string(16 << 20, 'x')), text("general.name", "Late")})},
    };
    for (const auto& [name, bytes] : cases) EXPECT_EQ(read(bytes).status, GgufStatus::Unreadable) << name;

    const std::string whole = header(every_kept_key());
    // The architecture comes first and is complete in the longer cuts, so values read before a
    // failure must not be handed out.
    for (std::size_t length = 0; length < whole.size(); ++length) {
        const GgufMetadata metadata = read(whole.substr(0, length));
        EXPECT_TRUE(metadata.status == GgufStatus::Unreadable && !metadata.architecture) << length;
    }
}

}  // namespace
}  // namespace quenlix::testing::gguf
