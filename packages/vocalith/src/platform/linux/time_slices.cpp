#include "platform/time_slices.h"

#include <sched.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <chrono>
#include <optional>

namespace vocalith {
namespace {

/// The kernel's scheduling attributes as their first version lays them out; the C library offers no call for them.
struct SchedulingAttributes {
    std::uint32_t size = sizeof(SchedulingAttributes);
    std::uint32_t policy = 0;
    std::uint64_t flags = 0;
    std::int32_t nice = 0;
    std::uint32_t priority = 0;
    /// The time slice that a thread of the fair policies asks for, in nanoseconds; 0 for the system's own.
    std::uint64_t runtime = 0;
    std::uint64_t deadline = 0;
    std::uint64_t period = 0;
};

/// Short enough for a thread that wakes at a barrier to be let in ahead of a busy thread's turn of a few milliseconds,
/// and long enough for it to compute several nodes of a graph once it is. Beside the spinners of the program's own
/// session tiny.en took about 0.87 s on slices of 0.3 ms, against 0.9 to 2.3 s on 0.1 ms, 0.95 to 1.45 s on 1 ms and
/// 1.0 to 1.6 s on the usual 2.8 ms.
constexpr std::chrono::nanoseconds kShortSlice = std::chrono::microseconds(300);

std::optional<SchedulingAttributes> calling_thread_attributes() {
    SchedulingAttributes attributes;
    if (syscall(SYS_sched_getattr, 0, &attributes, sizeof attributes, 0) != 0) return std::nullopt;
    return attributes;
}

bool set_calling_thread_attributes(const SchedulingAttributes& attributes) {
    return syscall(SYS_sched_setattr, 0, &attributes, 0) == 0;
}

}  // namespace

ShortTimeSlices::ShortTimeSlices() {
    auto attributes = calling_thread_attributes();
    // Only the fair policies' threads ask for a slice, and a kernel that takes the request reports the slice that a
    // thread has.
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
