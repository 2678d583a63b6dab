/*
 * Checks case-insensitive literal search beyond ASCII, empty matches, and errors for malformed
 * patterns or text.
 */
#include "base/regex.h"

#include <gmock/gmock.h>

#include "support/results.h"

namespace quenlix::testing {
namespace {

using ::testing::ElementsAre;

TEST(Regex, FindsLiteralsAndEmptyMatchesAndRefusesBadInput) {
    const Regex literal = must(Regex::compile("(?i)" + Regex::escape("ä.(b")));
    EXPECT_THAT(must(literal.find_all("Ä.(B äx(b ä.(b")), ElementsAre("Ä.(B", "ä.(b"));
    // Two words have two boundaries each. The vowel signs in the first must count as word
    // characters, or it would split.
    EXPECT_EQ(must(must(Regex::compile(Regex::kWordBoundary)).find_all("किताब, ok")).size(), 4);
    EXPECT_FALSE(literal.find_all("\xFF"));
    EXPECT_FALSE(Regex::compile("("));
}

}  // namespace
}  // namespace quenlix::testing
