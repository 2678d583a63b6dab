/*
 * Checks on which processors the threads of a pass may run, as the scheduler reports them. Threads
 * that sleep while they wait are each held to one processor, while threads that spin keep all that
 * the process may use. Pool threads are found by comparing the process's threads with those noted
 * before the first prepare.
 */
#include "platform/thread_placement.h"

#include <sched.h>
#include <unistd.h>

#include <algorithm>
#include <iterator>
#include <set>
#include <vector>

#include <gtest/gtest.h>

#include "support/platform/process_threads.h"
#include "vocalith/compute_threads_fixture.h"

namespace vocalith {
namespace {

using quenlix::testing::process_threads;
using testing::ComputeThreadsOfAState;

std::set<int> processors_of(pid_t thread) {
    cpu_set_t processors;
    CPU_ZERO(&processors);
    EXPECT_EQ(sched_getaffinity(thread, sizeof(processors), &processors), 0);
    std::set<int> numbers;
    for (int processor = 0; processor < CPU_SETSIZE; ++processor) {
        if (CPU_ISSET(processor, &processors)) numbers.insert(processor);
    }
    return numbers;
}

// Gives the threads that are not in `before`, which here are the pool's, since the list is taken
// ahead of the first pool.
std::vector<pid_t> started_since(const std::set<std::uint64_t>& before) {
    std::vector<pid_t> threads;
    for (const std::uint64_t thread : process_threads()) {
        if (!before.contains(thread)) threads.push_back(static_cast<pid_t>(thread));
    }
    return threads;
}

TEST_F(ComputeThreadsOfAState, HoldEachThreadThatSleepsAsItWaitsToAProcessorOfItsOwnForThePass) {
    const std::set<int> allowed = processors_of(gettid());
    // On fewer processors than threads, they take them in turn again.
    const std::size_t apart = std::min<std::size_t>(allowed.size(), 3);
    const std::string alone = transcribe(1);
    const auto before = process_threads();

    // The first round makes the pool and the second finds it there, so placing has to work for new
    // threads and for kept ones.
    for (const char* pass : {"a new pool's pass", "the next pass on it"}) {
        {
            // Lives until the inner block ends. Its destruction gives the decoding thread its
            // processors back, which the check after the block relies on.
            const auto held = threads_.prepare(*state_, {.count = 3, .waiting = Waiting::Sleeping});
            // A pool's thread takes its processor once it first computes.
            EXPECT_EQ(transcribe(3), alone) << pass;
            std::set<int> taken = processors_of(gettid());
            EXPECT_EQ(taken.size(), 1U) << pass << ": the decoding thread";
            const auto started = started_since(before);
            ASSERT_EQ(started.size(), 2U) << pass;
            for (const pid_t thread : started) {
                const std::set<int> its = processors_of(thread);
                EXPECT_EQ(its.size(), 1U) << pass;
                taken.insert(its.begin(), its.end());
            }
            // A set drops duplicates, so its size reaches three only if no two threads share a
            // processor. Where two are allowed, it has to be two.
            EXPECT_EQ(taken.size(), apart) << pass << ": a processor for each thread";
            EXPECT_TRUE(std::ranges::includes(allowed, taken)) << pass;
        }
        EXPECT_EQ(processors_of(gettid()), allowed) << pass << ": the decoding thread has its processors again";
    }

    // Uses the pool whose threads were just held to single processors, so they also have to be let
    // go again.
    const auto held = threads_.prepare(*state_, {.count = 3, .waiting = Waiting::Spinning});
    EXPECT_EQ(transcribe(3), alone);
    EXPECT_EQ(processors_of(gettid()), allowed) << "threads that spin are left to the scheduler";
    for (const pid_t thread : started_since(before)) EXPECT_EQ(processors_of(thread), allowed);
}

}  // namespace
}  // namespace vocalith
