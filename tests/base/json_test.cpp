/*
 * Encodes a described record to JSON text and feeds the parser input that is too deep, too large
 * or cut off.
 */
#include <map>

#include <gmock/gmock.h>

#include "base/json_encode.h"
#include "support/results.h"

namespace quenlix::testing {
namespace {

enum class Side { Left, Right };
constexpr auto describe(Type<Side>) {
    return enumeration<Side>("Side", {{Side::Left, "left"}, {Side::Right, "right"}});
}

struct Sample {
    float volume;
    std::optional<std::string> name;
    std::map<std::string, std::vector<Side>> sides;
};
constexpr auto describe(Type<Sample>) {
    return record("Sample", field("volume", &Sample::volume), field("name", &Sample::name),
                  field("sides", &Sample::sides));
}

TEST(Json, RecordsKeepTheirOrderUntilSorted) {
    // The volume has to be written as a float: widened to double, 0.7f would print as 0.699999988.
    const Json encoded = encode_json(Sample{0.7f, std::nullopt, {{"a", {Side::Right}}}});
    EXPECT_EQ(to_json_text(encoded), R"({"volume":0.7,"name":null,"sides":{"a":["right"]}})");
    EXPECT_EQ(to_json_text(with_sorted_keys(encoded)), R"({"name":null,"sides":{"a":["right"]},"volume":0.7})");
}

TEST(Json, HostileTextIsAnErrorThatDoesNotQuoteIt) {
    EXPECT_FALSE(parse_json(std::string(100'000, '[') + std::string(100'000, ']')));
    EXPECT_FALSE(parse_json("1e999"));
    // The text is 18 bytes long, so byte 19 is the place just past its end, where the closing
    // quote is missing.
    EXPECT_EQ(error_of(parse_json(R"({"key": "sk-secret)")), "invalid JSON at byte 19");
    // Brackets inside a string are not nesting, and the escaped quote before them does not end the
    // string.
    EXPECT_TRUE(parse_json("\"\\\"" + std::string(200, '[') + "\""));
}

}  // namespace
}  // namespace quenlix::testing
