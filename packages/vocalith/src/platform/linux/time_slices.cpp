#include "platform/time_slices.h"

#include <sched.h>

#include <chrono>

#include "platform/linux/scheduling.h"

namespace vocalith {
namespace {

/// Short enough for a thread that wakes at a barrier to be let in ahead of a busy thread's turn of a few milliseconds,
/// and long enough for it to compute several nodes of a graph once it is. Beside the spinners of the program's own
/// session tiny.en took about 0.87 s on slices of 0.3 ms, against 0.9 to 2.3 s on 0.1 ms, 0.95 to 1.45 s on 1 ms and
/// 1.0 to 1.6 s on the usual 2.8 ms.
constexpr std::chrono::nanoseconds kShortSlice = std::chrono::microseconds(300);

}  // namespace

ShortTimeSlices::ShortTimeSlices() {
    auto attributes = calling_thread_attributes();
    // Only the fair policies' threads ask for a slice.
    const bool is_fair = attributes && (attributes->policy == SCHED_OTHER || attributes->policy == SCHED_BATCH);
    if (!is_fair || attributes->runtime <= static_cast<std::uint64_t>(kShortSlice.count())) return;
    const std::uint64_t earlier = attributes->runtime;
    attributes->runtime = kShortSlice.count();
    if (set_calling_thread_attributes(*attributes)) earlier_slice_ = earlier;
}

ShortTimeSlices::~ShortTimeSlices() {
    if (earlier_slice_ == 0) return;
    auto attributes = calling_thread_attributes();
    if (!attributes) return;
    attributes->runtime = earlier_slice_;
    set_calling_thread_attributes(*attributes);
}

}  // namespace vocalith
