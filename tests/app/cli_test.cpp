/*
 * Runs argument lists through the command line parser and checks the values or the early exit it
 * returns. A second group sends a later instance's arguments through encoding and decoding and
 * checks which single request comes out. Neither group starts the application.
 */
#include "app/cli.h"

#include <gmock/gmock.h>

#include "app/second_instance.h"
#include "support/results.h"

namespace quenlix::testing {
namespace {

using Arguments = std::vector<std::string>;

Result<CliArgs, EarlyExit> parse(Arguments arguments) {
    // The parser expects the program name first, so the test lists hold only what follows it.
    arguments.insert(arguments.begin(), "/opt/quenlix");
    return parse_command_line(std::move(arguments));
}

TEST(Cli, TakesValuesInEveryForm) {
    const CliArgs args = must(parse({"-f", "ä.wav", "--model=", "--json", "--repeat", "+3", "--device-index=0"}));
    EXPECT_EQ(args.transcribe_file, path_from_utf8("ä.wav"));
    EXPECT_EQ(args.model, "");
    EXPECT_EQ(args.repeat, 3u);
    EXPECT_EQ(args.device_index, 0u);
    EXPECT_TRUE(args.json && args.is_headless());
    EXPECT_FALSE(must(parse({"--model", "small", "--start-hidden"})).is_headless());

    // Joined with "=", a value may begin with dashes: "--model=--json" sets the model and leaves
    // the json flag off. As two separate arguments the same text is refused, as the next test
    // shows.
    const CliArgs joined = must(parse({"-f=a.wav", "--model=--json"}));
    EXPECT_EQ(joined.transcribe_file, path_from_utf8("a.wav"));
    EXPECT_EQ(joined.model, "--json");
    EXPECT_FALSE(joined.json);
}

TEST(Cli, RefusesWhatItDoesNotKnow) {
    // Names match in full and in exact case, so "--start" does not stand for "--start-hidden". The
    // last number is 2^64, one more than an unsigned 64-bit integer can hold.
    const Arguments cases[] = {{"--version"},
                               {"--start"},
                               {"extra"},
                               {"--model"},
                               {"-f", "--json"},
                               {"-f", "a.wav", "--model", "--json"},
                               {"--model", "--list-devices"},
                               {"--json", "--repeat"},
                               {"--json=true"},
                               {"--repeat", "-1"},
                               {"--repeat", "3.5"},
                               {"--repeat="},
                               {"--Cancel"},
                               {"--repeat", "0x1"},
                               {"--device-index", "18446744073709551616"}};
    for (const Arguments& arguments : cases) {
        const auto parsed = parse(arguments);
        // Must stop the test on success, because error() is read next.
        ASSERT_FALSE(parsed) << arguments.back();
        EXPECT_EQ(parsed.error().exit_code, 2) << arguments.back();
        EXPECT_THAT(parsed.error().text, ::testing::HasSubstr("--help"));
    }
}

TEST(SecondInstance, PrecedenceIsFixedWhateverTheOrder) {
    using enum HandOverRequest;
    // Toggling transcription beats toggling post-processing, which beats cancelling; the lists
    // name the weaker flag first to show that position is irrelevant. A flag with "=1" attached
    // does not count and leaves the default.
    const std::pair<Arguments, HandOverRequest> cases[] = {
        {{}, ShowMainWindow},
        {{"quenlix", "--start-hidden", "--toggle-transcription=1"}, ShowMainWindow},
        {{"quenlix", "--cancel"}, Cancel},
        {{"quenlix", "--cancel", "--toggle-post-process"}, TogglePostProcess},
        {{"quenlix", "--toggle-post-process", "--toggle-transcription"}, ToggleTranscription},
    };
    for (const auto& [arguments, request] : cases) EXPECT_EQ(decode_hand_over(encode_hand_over(arguments)), request);
    // Arguments that are not a list give no request at all, unlike an empty list, which shows the
    // window.
    EXPECT_EQ(decode_hand_over(R"({"args": "--cancel"})"), std::nullopt);
}

}  // namespace
}  // namespace quenlix::testing
