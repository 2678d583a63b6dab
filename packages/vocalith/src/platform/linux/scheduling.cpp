/*
 * Reads and sets the calling thread's scheduling attributes by raw system calls, in which thread 0
 * means the caller.
 */
#include "platform/linux/scheduling.h"

#include <sys/syscall.h>
#include <unistd.h>

namespace vocalith {

std::optional<SchedulingAttributes> calling_thread_attributes() {
    SchedulingAttributes attributes;
    if (syscall(SYS_sched_getattr, 0, &attributes, sizeof attributes, 0) != 0) return std::nullopt;
    return attributes;
}

bool set_calling_thread_attributes(const SchedulingAttributes& attributes) {
    // The kernel takes the structure's length from its size field.
    return syscall(SYS_sched_setattr, 0, &attributes, 0) == 0;
}

}  // namespace vocalith
