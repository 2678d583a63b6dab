/*
 * Runs one state through passes of three, two and one threads, spinning and sleeping, and compares
 * each text with that of a single thread. Between passes it compares the process's threads with
 * those from before the first pass, which shows when a pool is kept, shrunk or ended.
 */
#include <thread>

#include <gtest/gtest.h>

#include "support/platform/process_threads.h"
#include "vocalith/compute_threads_fixture.h"

namespace vocalith {
namespace {

using quenlix::testing::process_threads;
using testing::ComputeThreadsOfAState;

TEST_F(ComputeThreadsOfAState, KeepTheirThreadsWhilePassesTakeTheSameAndWriteWhatOneThreadWrites) {
    // A sanitizer's runtime starts a thread of its own beside the first that the program starts.
    std::thread([] {}).join();
    const auto before = process_threads();
    const std::string alone = transcribe(1);
    EXPECT_FALSE(alone.empty());

    prepare({.count = 3, .waiting = Waiting::Spinning});
    const auto three = process_threads();
    // The decoding thread computes too, so a pass on three threads adds two to the process.
    EXPECT_EQ(three.size(), before.size() + 2);
    EXPECT_EQ(transcribe(3), alone);
    prepare({.count = 3, .waiting = Waiting::Spinning});
    EXPECT_EQ(transcribe(3), alone);
    EXPECT_EQ(process_threads(), three) << "the same threads for the same pass";

    prepare({.count = 3, .waiting = Waiting::Sleeping});
    EXPECT_EQ(transcribe(3), alone);
    prepare({.count = 2, .waiting = Waiting::Sleeping});
    EXPECT_EQ(process_threads().size(), before.size() + 1);
    EXPECT_EQ(transcribe(2), alone);

    prepare({.count = 1, .waiting = Waiting::Spinning});
    EXPECT_EQ(process_threads(), before);
    EXPECT_EQ(transcribe(1), alone);
    prepare({.count = 2, .waiting = Waiting::Spinning});
    // Ends the pool's one thread although held_ still holds what the last prepare returned.
    threads_.release();
    EXPECT_EQ(process_threads(), before);
}

}  // namespace
}  // namespace vocalith
