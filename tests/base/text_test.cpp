/*
 * Checks text helpers on Unicode edge cases, and the strict integer and lenient flag parsing built
 * for settings and environment values.
 */
#include "base/text.h"

#include <gmock/gmock.h>

#include "base/environment.h"
#include "support/results.h"

namespace quenlix::testing {
namespace {

using ::testing::ElementsAre;

TEST(Text, WhiteSpaceIsUnicodeWhiteSpace) {
    EXPECT_EQ(trim("\u3000 a b\u00A0\n"), "a b");
    // U+FEFF is not white space in Unicode, so trimming leaves it.
    EXPECT_EQ(trim("\uFEFFa"), "\uFEFFa");
    EXPECT_THAT(split_whitespace(" नमस्ते\u2003b  c\xFF"), ElementsAre("नमस्ते", "b", "c\xFF"));
}

TEST(Text, CaseMappingMayChangeTheLength) {
    EXPECT_EQ(to_upper("straße"), "STRASSE");
    // A sigma at the end of a word becomes ς, so lowering depends on the neighbouring letters.
    EXPECT_EQ(to_lower("ΟΔΟΣ É"), "οδος é");
}

TEST(Text, MalformedBytesBecomeReplacementCharacters) {
    // The cut-off sequence E2 82 becomes one replacement character, not one per byte.
    EXPECT_EQ(to_valid_utf8("a\xFFz\xE2\x82"), "a\uFFFDz\uFFFD");
}

TEST(Text, IntegersAreWholeAndInRange) {
    EXPECT_EQ(parse_integer<std::uint64_t>("+3"), 3u);
    // The last value is 2^64, one more than the type can hold.
    for (const char* text : {"", "+", "-1", "3.5", " 3", "x", "18446744073709551616"}) {
        EXPECT_FALSE(parse_integer<std::uint64_t>(text)) << text;
    }
    EXPECT_FALSE(parse_integer<int>("+-1"));
}

TEST(Environment, FlagIsFalseOnlyForTheKnownWords) {
    const std::pair<const char*, bool> cases[] = {{"  ", false}, {" Off ", false}, {"FALSE", false}, {"0", false},
                                                  {"no", false}, {"00", true},     {"falsey", true}, {"1", true}};
    // Has to come before the loop, while the variable is still unset.
    EXPECT_FALSE(env_flag_enabled("QUENLIX_TEST_FLAG"));
    for (const auto& [value, enabled] : cases) {
        must(set_environment("QUENLIX_TEST_FLAG", value));
        EXPECT_EQ(env_flag_enabled("QUENLIX_TEST_FLAG"), enabled) << value;
    }
}

}  // namespace
}  // namespace quenlix::testing
