/*
 * Checks the pool, channel and timer where threads meet: jobs that block on other jobs, shutdown
 * with work outstanding, closing with values unread, and replacing a pending job.
 */
#include <atomic>

#include <gmock/gmock.h>

#include "base/channel.h"
#include "base/thread_pool.h"
#include "base/timer.h"
#include "support/eventually.h"
#include "support/fake_clock.h"

namespace quenlix::testing {
namespace {

TEST(ThreadPool, JobsMayWaitForEachOtherAndMayThrow) {
    ThreadPool pool;
    pool.post([] { throw std::runtime_error("broken"); });
    // Each level blocks until the job it submitted is done, so depth 20 has up to 20 jobs under
    // way at once. A pool with a smaller fixed number of threads would hang here.
    const std::function<int(int)> nested = [&](int depth) {
        return depth == 0 ? 0 : 1 + pool.submit([&] { return nested(depth - 1); }).get();
    };
    EXPECT_EQ(nested(20), 20);
}

TEST(ThreadPool, DestructionCutsSleepsShortAndRunsWhatIsQueued) {
    std::atomic<int> finished = 0;
    {
        ThreadPool pool;
        pool.post([&] {
            // The pool's stop token ends the hour's sleep, and the job posted during shutdown
            // still has to run before the destructor returns.
            system_clock().sleep_for(1h, pool.stop_token());
            pool.post([&] { ++finished; });
        });
    }
    EXPECT_EQ(finished, 1);
}

TEST(Channel, DeliversWhatWasSentBeforeItClosed) {
    Channel<int> channel;
    channel.send(1);
    channel.close();
    EXPECT_FALSE(channel.send(2));
    EXPECT_EQ(channel.receive(), 1);
    EXPECT_EQ(channel.receive(), std::nullopt);
}

TEST(Timer, RunsOnlyTheLatestJob) {
    FakeClock clock;
    std::atomic<int> sum = 0;
    Timer timer(clock);
    timer.start(1s, [&] { sum += 1; });
    timer.start(30s, [&] { sum += 10; });
    clock.advance(30s);
    // The job may run on another thread after the clock moves, hence the wait. A sum of 10 shows
    // that the first job, already due at one second, was dropped.
    ASSERT_TRUE(eventually([&] { return sum != 0; }));
    EXPECT_EQ(sum, 10);
}

}  // namespace
}  // namespace quenlix::testing
