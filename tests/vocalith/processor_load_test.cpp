/*
 * Tests how many threads a pass takes and whether they spin or sleep as they wait, depending on
 * what else keeps the processors busy. Readings of the counters go through a window that tells the
 * free processors, and these, with a measured share, give the count of threads; the share alone
 * decides on waiting and on widening. Nearly all figures are made up, so that the answers don't
 * depend on the machine that runs the tests. Only a short measurement and the last test use the
 * real one, and they check bounds rather than exact values.
 */
#include "processor_load.h"

#include "platform/processor_times.h"
#include "vocalith/spent_processor_time.h"

#include <gtest/gtest.h>

namespace vocalith {
namespace {

using namespace std::chrono_literals;

constexpr int kProcessors = 15;
constexpr int kMostThreads = 6;
/// The threads that measure a share there: a quiet machine's count.
constexpr int kMeasured = 7;

/// The counters after a second of a machine with 15 processors, of which `idle` and `own` processors' worth were idle
/// and ours.
ProcessorTimes second_later(const ProcessorTimes& before, double idle, double own) {
    // Over one second, a number of processors is the same number of seconds on the counters: 14.8
    // idle ones add 14.8 s to `idle` while `all` grows by 15 s.
    const auto share = [](double processors) {
        return std::chrono::duration_cast<std::chrono::nanoseconds>(std::chrono::duration<double>(processors));
    };
    return {before.all + share(kProcessors), before.idle + share(idle), before.own + share(own)};
}

// Our own time counts as free: 1 idle and 2 own processors give 3 threads, while 1 and 12 are held
// to the most, 6. Fractions are dropped, so 3.75 gives 3, yet a pass has one thread even where
// only 0.1 is free. Readings that tell nothing, such as an idle counter that falls from 400 s to
// 390 s, allow every thread.
TEST(ThreadsForAPass, TakeOnlyTheProcessorsThatOtherProgramsLeaveFree) {
    const ProcessorTimes start{1000s, 400s, 3s};
    struct Case {
        std::string_view machine;
        std::optional<ProcessorTimes> later;
        int threads;
    };
    const std::vector<Case> cases{
        {"quiet", second_later(start, 14.8, 0), kMostThreads},
        {"a build on every processor", second_later(start, 0.1, 0), 1},
        {"more programs than processors, none of them idle", second_later(start, 0, 0), 1},
        {"eleven processors busy", second_later(start, 4, 0), 4},
        {"a processor used a quarter of the time", second_later(start, 3.75, 0), 3},
        {"busy with our own earlier pass", second_later(start, 1, 12), kMostThreads},
        {"ours and others'", second_later(start, 1, 2), 3},
        {"no reading since", std::nullopt, kMostThreads},
        {"no time between the readings", start, kMostThreads},
        {"counters gone back", ProcessorTimes{1015s, 390s, 3s}, kMostThreads},
    };
    for (const Case& example : cases) {
        LoadWindow window(kProcessors);
        window.record(start);
        if (example.later) window.record(*example.later);
        EXPECT_EQ(threads_for(kMostThreads, window.free_processors()), example.threads) << example.machine;
    }
    EXPECT_EQ(threads_for(kMostThreads, LoadWindow(kProcessors).free_processors()), kMostThreads) << "no reading";
}

TEST(ThreadsForAPass, TakeMoreThanTheFreeProcessorsWhereTheSchedulerSharesBusyOnesByThread) {
    struct Case {
        std::string_view machine;
        double free;
        ProcessorShare share;
        int threads;
    };
    const std::vector<Case> cases{
        {"a build in a session of its own", 0.1, {kMeasured, 4.7, 0}, kMostThreads},
        {"a processor busy for each of them, shared by thread", 0.1, {kMeasured, 3.5, 0, 0, false}, kMostThreads},
        {"every busy program in a session of its own", 0.1, {kMeasured, 0.9, 0}, 1},
        {"our process held to less than two processors", 0.1, {kMeasured, 1.8, 0}, 2},
        {"three idle processors, and little of the others", 3.2, {kMeasured, 3.9, 3}, 4},
        {"the same on a scheduler that shares by thread", 3.2, {kMeasured, 3.9, 3, 0, false}, 3},
        {"measured while the machine was quiet", 0.1, {kMeasured, 7, 14}, 1},
        {"quiet again", 14, {kMeasured, 0.9, 0}, kMostThreads},
    };
    for (const Case& example : cases) {
        EXPECT_EQ(threads_for(kMostThreads, example.free, example.share), example.threads) << example.machine;
    }
    EXPECT_EQ(threads_for(kMostThreads, std::nullopt, ProcessorShare{kMeasured, 0.9, 0}), kMostThreads) << "unknown";
}

// The fourth figure of a share counts the busy processes of our session. Three of them make six
// threads sleep, one does not. With 4.1 idle processors four threads spin even beside 15 such
// processes. On a scheduler that shares by thread, the threads sleep without any process being
// counted.
TEST(ThreadsForAPass, SleepAsTheyWaitOnlyWhereProcessesThatShareTheirPartOfTheMachineKeepTheProcessorsBusy) {
    struct Case {
        std::string_view machine;
        int threads;
        std::optional<ProcessorShare> share;
        Waiting waiting;
    };
    const std::vector<Case> cases{
        {"quiet", kMostThreads, std::nullopt, Waiting::Spinning},
        {"a build in a session of its own", kMostThreads, ProcessorShare{kMeasured, 3.4, 0, 0}, Waiting::Spinning},
        {"a busy process of our own session beside it", kMostThreads, ProcessorShare{kMeasured, 4.7, 0, 1},
         Waiting::Spinning},
        {"busy processes in the program's session", kMostThreads, ProcessorShare{kMeasured, 3.65, 0, 15},
         Waiting::Sleeping},
        {"as many of them as half the threads", kMostThreads, ProcessorShare{kMeasured, 3.65, 0, 3}, Waiting::Sleeping},
        {"an idle processor for each thread", 4, ProcessorShare{kMeasured, 3.65, 4.1, 15}, Waiting::Spinning},
        // The processors that a pass's threads ran on beside them seem free, and are not.
        {"four processors and four busy processes of our session", 2, ProcessorShare{4, 1.0, 0, 4}, Waiting::Sleeping},
        {"one thread, which waits for nobody", 1, ProcessorShare{kMeasured, 0.9, 0, 15}, Waiting::Spinning},
        {"busy programs, on a scheduler that shares by thread", kMostThreads,
         ProcessorShare{kMeasured, 3.65, 0, 0, false}, Waiting::Sleeping},
        {"an idle processor for each thread there", 4, ProcessorShare{kMeasured, 3.65, 4.1, 0, false},
         Waiting::Spinning},
    };
    for (const Case& example : cases) {
        EXPECT_EQ(waiting_for(example.threads, example.share), example.waiting) << example.machine;
    }
}

// The first two counts fit the threads divided by what each one gets, rounded: 6 × 7 / 3.65 is
// 11.5 and gives 12, 7 × 7 / 3.65 is 13.4 and gives 13. The processors are one limit, twice the
// busy processes another: five of them allow 10, beyond which they would be fewer than half the
// threads. At 1.4 processors for seven threads, 0.2 each, nothing is widened.
TEST(ThreadsForAPass, TakeMoreThanAQuietMachinesWhereBusyProcessesOfOurSessionShareTheProcessorsOneForOne) {
    struct Case {
        std::string_view machine;
        int threads;
        int processors;
        std::optional<ProcessorShare> share;
        int widened;
    };
    const std::vector<Case> cases{
        // About half of a processor for each thread: twice the threads.
        {"15 busy processes of our session", 6, kProcessors, ProcessorShare{kMeasured, 3.65, 0, 15}, 12},
        {"the same for a wider model", 7, kProcessors, ProcessorShare{kMeasured, 3.65, 0, 15}, 13},
        {"fewer processors than that", 6, 8, ProcessorShare{kMeasured, 3.65, 0, 15}, 8},
        {"more threads than would sleep beside five", 6, kProcessors, ProcessorShare{kMeasured, 3.65, 0, 5}, 10},
        {"as many threads as processors already", 4, 4, ProcessorShare{4, 1.6, 0, 4}, 4},
        {"little of a processor for each thread", 6, kProcessors, ProcessorShare{kMeasured, 1.4, 0, 15}, 6},
        {"a build in a session of its own", 6, kProcessors, ProcessorShare{kMeasured, 4.7, 0, 0}, 6},
        {"busy programs on a scheduler that shares by thread", 6, kProcessors,
         ProcessorShare{kMeasured, 3.65, 0, 15, false}, 6},
        {"quiet", 6, kProcessors, std::nullopt, 6},
    };
    for (const Case& example : cases) {
        EXPECT_EQ(widened_threads(example.threads, example.processors, example.share), example.widened)
            << example.machine;
    }
}

// A change in the number of busy processes matters only where it could change the choice. When one
// ends, a pass of one thread may gain by a new measurement, but a pass that already spins on all
// six threads may not. Busy processes that start make even that choice outdated.
TEST(ThreadsForAPass, MeasureTheShareAgainWhereTheBusyProcessesOfOurSessionChangedWhatItWouldGive) {
    constexpr PassThreads kAll{kMostThreads, Waiting::Spinning};
    struct Case {
        std::string_view change;
        int busy_then;
        int busy_now;
        PassThreads chosen;
        bool is_outdated;
    };
    const std::vector<Case> cases{
        {"none", 1, 1, {1, Waiting::Spinning}, false},
        {"one that had ended, and a pass of one thread", 1, 0, {1, Waiting::Spinning}, true},
        {"busy ones that ended where the threads sleep", 4, 0, {kMostThreads, Waiting::Sleeping}, true},
        {"one that ended, where the pass takes all of its threads and spins", 1, 0, kAll, false},
        {"busy ones that started", 0, 4, kAll, true},
        {"one more", 4, 5, {4, Waiting::Sleeping}, true},
    };
    for (const Case& example : cases) {
        const ProcessorShare share{kMeasured, 3.65, 0, example.busy_then};
        EXPECT_EQ(is_share_outdated(share, example.busy_now, example.chosen, kMostThreads), example.is_outdated)
            << example.change;
    }
}

// The share must not pull the count down on a nearly idle machine: 0.4 processors measured beside
// 1.99 idle ones still leave both threads. A shortfall of 0.05 is overlooked, so 1.95 gives 2, but
// 1.5 gives 1 and 3.75 gives 3.
TEST(ThreadsForAPass, KeepEveryThreadOfAQuietOrLightlyUsedMachineOfFewProcessors) {
    struct Case {
        std::string_view machine;
        int most;
        double free;
        /// As the watch measured it there, idle processors and all.
        ProcessorShare share;
        int threads;
    };
    const std::vector<Case> cases{
        {"two processors, nothing else running", 2, 1.99, {2, 0.4, 1.99}, 2},
        {"two processors, a twentieth of one used by others", 2, 1.95, {2, 0.2, 1.95}, 2},
        {"two processors, half of one used by others", 2, 1.5, {2, 0.9, 1.5}, 1},
        {"four processors, nothing else running", 4, 3.98, {4, 0.1, 3.98}, 4},
        {"four processors, a quarter of one used by others", 4, 3.75, {4, 1.2, 3.75}, 3},
    };
    for (const Case& example : cases) {
        EXPECT_EQ(threads_for(example.most, example.free, example.share), example.threads) << example.machine;
    }
}

TEST(ThreadsForAPass, TakeNoMoreThanTheSharesProcessorsWhereEachThreadWouldGetLittleOfOne) {
    struct Case {
        std::string_view machine;
        int most;
        ProcessorShare share;
        int threads;
    };
    // As measured beside a build or spinners of a session of their own, with no processor free.
    const std::vector<Case> cases{
        {"four processors, a build", 4, {4, 1.5, 0}, 2},
        {"four processors, a build measured between passes", 4, {4, 2.4, 0}, 2},
        {"four processors, spinners", 4, {4, 2.0, 0}, 2},
        {"four processors, a build that left less than one and a half", 4, {4, 1.2, 0}, 1},
        {"four processors, a build, and a busy process of our own session", 4, {4, 1.5, 0, 1}, 2},
        {"four processors, spinners of our own session", 4, {4, 2.0, 0, 4}, 4},
        {"eight processors, a build", 4, {4, 2.7, 0}, 3},
        {"fifteen processors, a build", kMostThreads, {kMeasured, 5.2, 0}, kMostThreads},
        {"fifteen processors, a build measured during a pass of ours", kMostThreads, {kMeasured, 3.65, 0}, 4},
        {"fifteen processors, a build that left less", kMostThreads, {kMeasured, 3.0, 0}, 3},
    };
    for (const Case& example : cases) {
        EXPECT_EQ(threads_for(example.most, 0.1, example.share), example.threads) << example.machine;
    }
}

TEST(ThreadsForAPass, CountTheTimeThatTheSchedulerGaveAThreadThatKeptWantingToRun) {
    const std::chrono::steady_clock::time_point zero{};
    std::vector<std::chrono::microseconds> readings;
    for (auto at = 0us; at <= 400us; at += 10us) readings.push_back(at);
    // Away from 400 to 900 µs, then running past the end.
    for (auto at = 900us; at <= 1110us; at += 10us) readings.push_back(at);
    std::size_t next = 0;
    // Each call uses up one reading, as a thread does that looks at the clock again and again. A
    // gap of 10 µs counts as running, the one of 500 µs as time away.
    const auto now = [&] { return zero + readings.at(next++); };
    // Of the thousand microseconds from 100, it ran from 100 to 400 and from 900 to 1100.
    EXPECT_DOUBLE_EQ(running_share(now, zero + 100us, zero + 1100us), 0.5);

    const ProcessorShare measured = measure_share(2, 5ms, 20ms);
    EXPECT_EQ(measured.threads, 2);
    // The load of the real machine is unknown, so only the bounds are checked: two threads can't
    // run on more than two processors.
    EXPECT_GT(measured.processors, 0);
    EXPECT_LE(measured.processors, 2);
}

TEST(ThreadsForAPass, FollowTheLastSecondAndALatestReadingBeyondIt) {
    LoadWindow window(kProcessors);
    ProcessorTimes reading{};
    window.record(reading);
    // Two seconds of a busy machine, then one quiet second in quarters.
    for (int second = 0; second < 2; ++second) window.record(reading = second_later(reading, 0, 0));
    for (int quarter = 0; quarter < 4; ++quarter) {
        // A quarter of a second is made by scaling down the growth of a whole one, which keeps 14
        // of 15 processors idle.
        ProcessorTimes next = second_later(reading, 14, 0);
        next.all = reading.all + (next.all - reading.all) / 4;
        next.idle = reading.idle + (next.idle - reading.idle) / 4;
        window.record(reading = next);
    }
    // Had the two busy seconds still counted, the answer would be 14 / 3, about 4.7.
    EXPECT_NEAR(*window.free_processors(), 14, 1e-6);
    // A reading taken now by whoever asks: half a second more, all of it busy.
    ProcessorTimes latest = reading;
    // `all` counts every processor, so half a second on 15 of them is 7.5 s. The idle time stays
    // at 14 s, now spread over 1.5 s, which makes about 9.3 free processors.
    latest.all += 7500ms;
    EXPECT_NEAR(*window.free_processors(latest), 14 / 1.5, 1e-6);
}

TEST(ThreadsForAPass, ComeFromTheSystemsOwnCounters) {
    const auto watch = ProcessorWatch::shared();
    EXPECT_EQ(watch, ProcessorWatch::shared());
    // Time spent on this thread shows in the system's counters and in ours alike.
    const auto spent = spend_processor_time(50ms);
    ASSERT_TRUE(spent.has_value());
    const int processors = usable_processor_count();
    const auto all = spent->after.all - spent->before.all;
    EXPECT_GE(all, spent->after.own - spent->before.own);
    // `elapsed` encloses both readings, so the counters can't have grown by more than that on each
    // processor, apart from the 10 ms each is allowed for coarse counting.
    EXPECT_LE(all, spent->elapsed * processors + 10ms * processors);
    EXPECT_LE(spent->after.idle - spent->before.idle, all);
}

}  // namespace
}  // namespace vocalith
