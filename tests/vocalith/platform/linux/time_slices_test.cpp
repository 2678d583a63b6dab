/*
 * Checks that short time slices end for the calling thread with the scope of the object that asks
 * for them, while a thread started in that scope keeps them. The slice is read before, within and
 * after the scope and from two other threads. A promise holds the first of those back until the
 * scope has ended.
 */
#include "platform/time_slices.h"

#include <cstdint>
#include <future>
#include <thread>

#include <gtest/gtest.h>

#include "platform/linux/scheduling.h"

namespace vocalith {
namespace {

/// The time slice of the calling thread in nanoseconds, as the kernel tells it; 0 where it tells none.
std::uint64_t slice_of_calling_thread() {
    const auto attributes = calling_thread_attributes();
    return attributes ? attributes->runtime : 0;
}

TEST(ShortTimeSlices, LastForTheCallingThreadWhileTheyLiveAndForTheThreadsStartedMeanwhileAsLongAsThoseDo) {
    const std::uint64_t usual = slice_of_calling_thread();

    std::promise<void> ended;
    std::promise<std::uint64_t> after_the_end;
    std::uint64_t within = 0;
    std::thread started;
    {
        const ShortTimeSlices slices;
        within = slice_of_calling_thread();
        started = std::thread([&, end = ended.get_future()] {
            end.wait();
            after_the_end.set_value(slice_of_calling_thread());
        });
    }
    ended.set_value();
    started.join();

    // Where no slice is told, 0 < 0 would fail, hence a check of its own.
    if (usual == 0) {
        EXPECT_EQ(within, 0U) << "a kernel that takes no such request tells no slice, and nothing changes";
    } else {
        EXPECT_LT(within, usual);
    }
    EXPECT_EQ(after_the_end.get_future().get(), within);
    EXPECT_EQ(slice_of_calling_thread(), usual);

    std::uint64_t later = 0;
    std::thread([&] { later = slice_of_calling_thread(); }).join();
    EXPECT_EQ(later, usual) << "a thread started afterwards has the usual slices";
}

}  // namespace
}  // namespace vocalith
