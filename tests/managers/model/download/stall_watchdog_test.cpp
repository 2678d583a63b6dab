/*
 * Steps a watchdog through its checks on a fake clock and looks at whether it cancels a transfer.
 * The watchdog and the tests share the clock, the record of activity and the stop source;
 * check_once() keeps both threads in step.
 */
#include "managers/model/download/stall_watchdog.h"

#include <gtest/gtest.h>

#include "support/eventually.h"
#include "support/fake_clock.h"

namespace quenlix::testing {
namespace {

class Watchdog : public ::testing::Test {
protected:
    /// Lets one check's 5 seconds pass, and waits for the watchdog to look again or to cancel.
    void check_once() {
        // The watchdog must be waiting before the clock moves, or the advance would pass it by.
        ASSERT_TRUE(eventually([this] { return clock.waiters() == 1; }));
        const int begun = clock.waits_begun();
        clock.advance(kWatchdogInterval);
        ASSERT_TRUE(eventually([&] { return clock.waits_begun() > begun || transfer.stop_requested(); }));
    }

    FakeClock clock;
    TransferActivity activity{clock.now()};
    std::stop_source transfer;
};

TEST_F(Watchdog, CancelsAfterMoreThanAMinuteWithoutCountedBytes) {
    const StallWatchdog watchdog(clock, activity, transfer);
    // Twelve checks make exactly 60 seconds, which is still allowed; the thirteenth, at 65, is too
    // late.
    for (int check = 1; check <= 12; ++check) check_once();
    EXPECT_FALSE(transfer.stop_requested());
    check_once();
    EXPECT_TRUE(transfer.stop_requested());
    EXPECT_TRUE(watchdog.has_fired());
}

TEST_F(Watchdog, LeavesATransferAloneThatCountsBytesAtLeastEveryMinute) {
    const StallWatchdog watchdog(clock, activity, transfer);
    for (int check = 1; check <= 36; ++check) {
        check_once();
        // Bytes are counted every 55 seconds, within the limit, over 180 seconds in all.
        if (check % 11 == 0) activity.record(clock.now());
    }
    EXPECT_FALSE(transfer.stop_requested() || watchdog.has_fired());
}

TEST_F(Watchdog, EndsWithoutFiringOnceTheTransferIsCancelled) {
    const StallWatchdog watchdog(clock, activity, transfer);
    check_once();
    transfer.request_stop();
    ASSERT_TRUE(eventually([this] { return clock.waiters() == 1; }));
    clock.advance(70s);
    EXPECT_TRUE(eventually([this] { return clock.waiters() == 0; }));
    EXPECT_FALSE(watchdog.has_fired());
}

}  // namespace
}  // namespace quenlix::testing
