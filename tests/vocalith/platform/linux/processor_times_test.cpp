#include "platform/processor_times.h"

#include <sched.h>
#include <unistd.h>

#include <set>
#include <sstream>
#include <thread>

#include <gtest/gtest.h>

#include "platform/linux/processor_statistics.h"
#include "vocalith/spent_processor_time.h"

namespace vocalith {
namespace {

using namespace std::chrono_literals;

TEST(ProcessorTicks, AddUpTheLinesOfTheProcessorsAsked) {
    constexpr std::string_view statistics =
        "cpu  60 1 30 600 5 1 1 1 0 0\n"
        "cpu0 10 1 5 100 2 0 0 0 0 0\n"
        "cpu1 20 0 10 200 3 1 1 1 7 0\n"
        "cpu3 30 0 15 300 0 0 0 0 0 0\n"
        "intr 12345 0 0\n"
        "ctxt 999\n";
    struct Case {
        std::string_view text;
        std::set<int> processors;
        std::optional<ProcessorTicks> ticks;
    };
    const std::vector<Case> cases{
        {statistics, {0, 1, 3}, ProcessorTicks{.all = 118 + 236 + 345, .idle = 102 + 203 + 300}},
        {statistics, {1, 3}, ProcessorTicks{.all = 236 + 345, .idle = 203 + 300}},
        // A processor that went offline has no line.
        {statistics, {2, 3}, ProcessorTicks{.all = 345, .idle = 300}},
        {statistics, {2, 5}, std::nullopt},
        {"cpu  1 2 3 4 5 6 7 8\ncpu0 1 2 3\n", {0}, std::nullopt},
        {"", {0}, std::nullopt},
    };
    for (const Case& test : cases) {
        std::istringstream text{std::string(test.text)};
        EXPECT_EQ(processor_ticks(text, [&](int processor) { return test.processors.contains(processor); }), test.ticks)
            << test.text << " of " << test.processors.size() << " processors";
    }
}

/// Runs `body` on a thread that may run on one processor only, the first that this one may run on.
template <typename Body>
void on_one_processor(Body body) {
    std::thread([&body] {
        cpu_set_t processors;
        CPU_ZERO(&processors);
        ASSERT_EQ(sched_getaffinity(0, sizeof(processors), &processors), 0);
        int first = 0;
        while (!CPU_ISSET(first, &processors)) ++first;
        CPU_ZERO(&processors);
        CPU_SET(first, &processors);
        ASSERT_EQ(sched_setaffinity(0, sizeof(processors), &processors), 0);
        body();
    }).join();
}

TEST(ProcessorTimes, AreThoseOfTheProcessorsThatTheProcessMayRunOn) {
    on_one_processor([] {
        EXPECT_EQ(usable_processor_count(), 1);
        EXPECT_EQ(usual_threads(), 1);

        const auto spent = spend_processor_time(200ms);
        ASSERT_TRUE(spent.has_value());
        // Each processor's counters move a hundred times a second or so, and each reading can fall a tick or two
        // before a move.
        const auto ticks = std::chrono::nanoseconds(4s) / sysconf(_SC_CLK_TCK);
        const auto all = spent->after.all - spent->before.all;
        EXPECT_LE(all, spent->elapsed + ticks);
        EXPECT_GE(all + ticks, spent->after.own - spent->before.own);
    });
}

}  // namespace
}  // namespace vocalith
