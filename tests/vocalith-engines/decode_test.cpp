/*
 * Checks the steps between vocabulary files or model scores and the final text: loading token
 * tables, picking the best ids and joining their pieces. Loaders read files written to a
 * TemporaryFolder, while decoders get hand-made tables. Several decoders are asked for more ids
 * than their table holds, so an id outside it must add nothing.
 */
#include <cmath>

#include <gmock/gmock.h>

#include "fixtures.h"
#include "support/captured_log.h"
#include "vocalith_engines/decode/ctc.h"
#include "vocalith_engines/decode/greedy.h"
#include "vocalith_engines/decode/sentencepiece.h"
#include "vocalith_engines/numbers.h"
#include "vocalith_engines/onnx/moonshine/tokenizers.h"

namespace vocalith_engines::testing {
namespace {

using namespace std::string_literals;
using ::testing::ElementsAre;
using ::testing::HasSubstr;

std::vector<TokenId> all_ids(std::size_t count) {
    std::vector<TokenId> ids;
    while (ids.size() < count) ids.push_back(std::ssize(ids));
    return ids;
}

TEST(TokenMap, SplitsAtTheLastWhiteSpaceAndSkipsMalformedLines) {
    const TemporaryFolder folder;
    // Only the last white space parts token from id, so "pad  8" keeps one of its two spaces.
    // U+3000 counts as white space too, and the later line for id 7 replaces "old".
    const auto file = folder.write("tokens.txt", "a b 5\r\nabc\nabc x\n\n x -3 \nold 7\nnew\u3000+7\npad  8");
    EXPECT_EQ(must(load_token_map(file)), (TokenMap{{5, "a b"}, {-3, "x"}, {7, "new"}, {8, "pad "}}));
    EXPECT_EQ(load_token_map(folder.write("bad.txt", "\xFF 1")).error().kind, EngineError::Kind::Io);
}

TEST(TokenMap, DecodesOnlyCanonicalBase64OfText) {
    // Entries 2 to 5 must stay unchanged: too much padding, none, leftover bits that are not zero,
    // and a byte (0xFF) that is not UTF-8.
    TokenMap tokens{{0, "5L2g"}, {1, "<unk>"}, {2, "YQ==="}, {3, "YQ"}, {4, "YR=="}, {5, "/w=="}};
    TokenMap expected = tokens;
    expected[0] = "你";
    decode_base64_tokens(tokens);
    EXPECT_EQ(tokens, expected);
}

TEST(Vocabulary, IsATableByIdWithTheLastBlank) {
    const TemporaryFolder folder;
    // The id is the second field, so "a 3 9" fills slot 3, while the double space in "d  2" makes
    // that field empty and leaves slot 2 unfilled.
    const auto vocabulary = must(load_vocab(folder.write("v", "▁the 5\r\na 3 9\nb\nc -1\n<blk> 0\n<blk> 1\nd  2")));
    EXPECT_THAT(vocabulary.tokens, ElementsAre("<blk>", "<blk>", "", "a", "", " the"));
    EXPECT_EQ(vocabulary.blank_id, 1);

    const auto empty = must(load_vocab(folder.write("empty", "")));
    EXPECT_THAT(empty.tokens, ElementsAre(""));
    EXPECT_EQ(empty.blank_id, std::nullopt);
}

TEST(Vocabulary, RefusesAnIdThatWouldSizeAHugeTable) {
    const TemporaryFolder folder;
    for (const char* line : {"a 4000000000", "a 18446744073709551615"}) {
        EXPECT_THAT(error_text(load_vocab(folder.write("v", line))), HasSubstr("is too large"));
    }
}

TEST(SentencePiece, DecodesPiecesToText) {
    // Byte pieces are joined before decoding: E2 96 81 gives a literal ▁, which does not become a
    // space, and a lone E2 gives U+FFFD. Malformed byte pieces stay as text.
    const std::pair<std::vector<std::string>, std::string> cases[] = {
        {{"<|en|>", "hello", "<pad>", " ", " 's", "<unk>"}, "hello's"},
        {{" in", " ", "2", " ", " ", " ways", " "}, "in 2 ways"},
        {{"<0xE2>", "<0x96>", "<0x81>", "<0x0a>", "<0x41>"}, "▁\nA"},
        {{"<0x4G>", "<0x41", "<0x4>", "<0x-1>", "<"}, "<0x4G><0x41<0x4><0x-1><"},
        {{"a", "", "<0xE2>"}, "a\uFFFD"},
    };
    for (const auto& [pieces, text] : cases) EXPECT_EQ(decode_token_ids(pieces, all_ids(pieces.size() + 1)), text);
}

TEST(SentencePiece, KeepsSpacesOnlyBeforeWords) {
    EXPECT_EQ(tidy_spaces(" hello , world . "), "hello, world.");
    EXPECT_EQ(tidy_spaces("  a  b\t_c\u00A0é 2 \u0301"), " a b _c é 2 \u0301");
}

TEST(Scores, TheFirstGreatestWinsAndNotANumberNever) {
    EXPECT_EQ(argmax(std::vector<float>{NAN, -2, -1, -1, NAN}), 2);
    EXPECT_EQ(argmax(std::vector<float>{NAN, -INFINITY}), 0);
}

TEST(Ctc, MergesRepeatsUnlessABlankPartsThem) {
    std::vector<float> values;
    for (const int best : {0, 1, 1, 0, 1, 2, 2, 1}) {
        for (int id = 0; id < 3; ++id) values.push_back(id == best);
    }
    // Eight frames of three ids, but the limit of 7 leaves out the last one. The others, 0 1 1 0 1
    // 2 2, give 1 at frame 1, 1 at frame 4 and 2 at frame 5.
    const Tensor tensor = Tensor::own(values, {1, 8, 3});
    EXPECT_THAT(must(ctc_greedy_decode(must(Scores::of(tensor)), 7, 0)),
                ElementsAre(CtcToken{1, 1}, CtcToken{1, 4}, CtcToken{2, 5}));
}

TEST(GreedyDecode, StopsAtTheNinthEqualTokenInARow) {
    std::vector<TokenId> script(8, 5);
    script.push_back(6);
    script.insert(script.end(), 20, 5);
    const CapturedLog log;
    std::size_t steps = 0;
    const auto step = [&](std::span<const TokenId>) -> EngineResult<TokenId> { return script[steps++]; };
    // Kept are 8 fives, the 6 and 8 more fives; the ninth five stops the loop and is dropped. The
    // prompt's own 5 does not count, or the first run would already reach nine.
    EXPECT_EQ(must(greedy_decode(std::vector<TokenId>{5}, 2, 100, step)).size(), 17);
    EXPECT_EQ(log.text(), "Greedy decode: token 5 repeated 9 consecutive times, stopping\n");
}

TEST(Numbers, AnErrorSaysWhatIsWrong) {
    EXPECT_EQ(must(parse_decimal<std::int32_t>("+7")), 7);
    EXPECT_EQ(error_of(parse_decimal<std::int32_t>("-")), "invalid digit");
    EXPECT_EQ(error_of(parse_decimal<std::int32_t>("2147483648")), "number too large");
    EXPECT_EQ(error_of(parse_decimal<std::int32_t>("-2147483649")), "number too small");
    EXPECT_EQ(must(parse_float("+3e-1")), 0.3f);
    EXPECT_EQ(error_of(parse_float("1.5x")), "invalid literal");
}

TEST(JsonTokenizer, DropsSpecialTokensAndOneLeadingSpace) {
    const TemporaryFolder folder;
    const auto pieces = must(load_json_tokenizer(folder.write("t", R"({
        "model": {"vocab": {"<s>": 0, "▁▁Hi": 1, "z": 2, "a": 2, "<0xE2>": 3, "▁": 4, "x": -1, "y": 5.0}},
        "added_tokens": [{"id": 0, "special": true}, {"id": 1, "special": false}, {"id": 2, "special": 1}, 7]})")));
    // Id 2 stays because its "special" is 1 and not true, and "z" wins over "a" there. Of the two
    // leading spaces one goes; the trailing one stays.
    EXPECT_EQ(decode_json_tokens(pieces, all_ids(7)), " Hiz\uFFFD ");

    for (const char* text : {"[]", R"({"model": {"vocab": [1]}})", R"({"model": {"vocab": {"a": "1"}}})"}) {
        EXPECT_EQ(error_text(load_json_tokenizer(folder.write("t", text))),
                  "config error: No vocabulary found in tokenizer.json");
    }
    EXPECT_THAT(error_text(load_json_tokenizer(folder.write("t", "{}\n x"))), HasSubstr("line 2, column 2"));
}

TEST(BinaryTokenizer, ReadsBothPrefixesAndDropsAnEntryCutShort) {
    const TemporaryFolder folder;
    const std::string long_token(261, 'x');
    for (const char* tail : {"", "\x85", "\x05xy"}) {
        // A length of 128 or more takes two bytes, the low seven bits first: 0x85 0x02 is 5 + 2 *
        // 128 = 261. The s suffix keeps the literal from ending at its leading zero byte.
        const auto file = folder.write("t", "\0\3abc\x85\2"s + long_token + tail);
        EXPECT_THAT(must(load_binary_tokenizer(file)), ElementsAre("", "abc", long_token));
    }
    EXPECT_EQ(error_text(load_binary_tokenizer(folder.write("t", "\x80"))),
              "config error: No tokens found in tokenizer.bin");
    // The bytes of ▁ are split over two tokens, so they must be joined before ▁ can become a
    // space.
    EXPECT_EQ(decode_binary_tokens({"▁a", "<s>", "<>", "\xE2\x96", "\x81", "<", "▁"}, all_ids(8)), "a<> <");
}

}  // namespace
}  // namespace vocalith_engines::testing
