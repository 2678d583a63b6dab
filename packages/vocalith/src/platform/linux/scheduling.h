#pragma once

#include <cstdint>
#include <optional>

namespace vocalith {

/// The kernel's scheduling attributes of a thread as their first version lays them out; the C library offers no call
/// for them.
struct SchedulingAttributes {
    std::uint32_t size = sizeof(SchedulingAttributes);
    std::uint32_t policy = 0;
    std::uint64_t flags = 0;
    std::int32_t nice = 0;
    std::uint32_t priority = 0;
    /// The time slice that a thread of the fair policies asks for, in nanoseconds; 0 for the system's own. A kernel
    /// that takes the request tells the slice that a thread has, and one that does not tells 0.
    std::uint64_t runtime = 0;
    std::uint64_t deadline = 0;
    std::uint64_t period = 0;
};

/// The calling thread's; none where the kernel does not tell.
std::optional<SchedulingAttributes> calling_thread_attributes();

/// Says whether the kernel took them.
bool set_calling_thread_attributes(const SchedulingAttributes& attributes);

}  // namespace vocalith
