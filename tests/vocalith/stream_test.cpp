#include "stream.h"

#include <deque>

#include <gmock/gmock.h>

namespace vocalith {
namespace {

using namespace std::chrono_literals;
using ::testing::ElementsAre;
using ::testing::StartsWith;

/// Runs one pass for each text, and returns "committed|tentative" after each. The last pass finalizes.
std::vector<std::string> states_after(std::deque<std::string> texts) {
    Stream stream([&](const Stream::Pass&) { return Transcript{.segments = {{.text = texts.front()}}}; });
    std::vector<std::string> states;
    for (; !texts.empty(); texts.pop_front()) {
        EXPECT_TRUE(texts.size() > 1 ? stream.feed(std::vector<float>(8000)) : stream.finalize());
        states.push_back(stream.committed() + "|" + stream.tentative());
    }
    return states;
}

TEST(Stream, CommitsWhatTwoPassesAgreeOnExceptTheLastWord) {
    EXPECT_THAT(states_after({" I scream", " Ice cream is", " Ice cream is good.", " Ice cream is good.",
                              " Ice cream is good, yes."}),
                ElementsAre("|I scream", "|Ice cream is", "Ice cream is| good.", "Ice cream is| good.",
                            "Ice cream is good, yes.|"));
    EXPECT_THAT(states_after({"今天天气", "今天天气很好。", "今天天气很好。"}),
                ElementsAre("|今天天气", "今天天气|很好。", "今天天气很好。|"));
}

TEST(Stream, NeitherRepeatsNorLosesWordsWhenAPassRewritesCommittedOnes) {
    for (const char* rewritten :
         {" we met, over their today", " We'd just met over there today", " Met over there today"}) {
        EXPECT_EQ(states_after({" We met over there", " We met over there to", rewritten}).back(),
                  "We met over there today|");
    }
    EXPECT_THAT(states_after({" One two", " One two three", "", " One two three"}),
                ElementsAre("|One two", "One two| three", "One two|", "One two three|"));
}

/// Hears the word "w<n>" in a second of audio whose samples are all n.
struct Counting {
    Outcome<Transcript> operator()(const Stream::Pass& pass) {
        longest_window = std::max(longest_window, AudioTime(pass.window.size()));
        last_pass = pass;
        ++passes;
        Transcript transcript{.language = pass.language.empty() ? "de" : "", .compute_time = pass_time};
        for (std::size_t second = 0; (second + 1) * 16000 <= pass.window.size(); ++second) {
            if (second % words_per_segment == 0) transcript.segments.emplace_back();
            transcript.segments.back().text += fmt::format(" w{}", pass.window[second * 16000]);
            transcript.segments.back().end = std::chrono::seconds(second + 1);
        }
        return transcript;
    }

    /// Returns the final text.
    std::string stream_for(int seconds) {
        Stream stream(std::ref(*this));
        std::string committed;
        for (int second = 0; second < seconds; ++second) {
            EXPECT_TRUE(stream.feed(std::vector<float>(16000, second)));
            EXPECT_THAT(stream.committed(), StartsWith(committed));
            committed = stream.committed();
        }
        EXPECT_TRUE(stream.finalize());
        EXPECT_EQ(stream.committed_audio(), std::chrono::seconds(seconds));
        return stream.committed();
    }

    std::size_t words_per_segment;
    std::chrono::seconds pass_time{};
    AudioTime longest_window{};
    Stream::Pass last_pass{};
    int passes = 0;
};

std::string words_up_to(int count) {
    std::string text = "w0";
    for (int word = 1; word < count; ++word) text += fmt::format(" w{}", word);
    return text;
}

TEST(Stream, KeepsItsWindowShortThroughALongDictation) {
    for (const auto& [words_per_segment, longest_window] : {std::pair{3u, 10s}, {1000u, 26s}}) {
        Counting model{words_per_segment};
        EXPECT_EQ(model.stream_for(120), words_up_to(120));
        EXPECT_LE(model.longest_window, longest_window);
        EXPECT_EQ(model.last_pass.language, "de");
        EXPECT_EQ(split_words(model.last_pass.context).size(), 32u);
    }
}

TEST(Stream, DecodesLessOftenWhereDecodingIsSlow) {
    Counting model{.words_per_segment = 3, .pass_time = 3s};
    EXPECT_EQ(model.stream_for(60), words_up_to(60));
    EXPECT_LE(model.passes, 11);
}

}  // namespace
}  // namespace vocalith
