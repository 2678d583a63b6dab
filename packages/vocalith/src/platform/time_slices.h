#pragma once

#include <cstdint>

namespace vocalith {

/// While it lives, the calling thread asks the scheduler for short time slices, and so do the threads that it starts
/// meanwhile, for as long as they live. A pass's threads meet at a barrier after every node of a graph; where busy
/// threads of others have as much claim to each processor, one that waits to be given a processor back holds up the
/// rest, and a thread that asks for short slices is let in sooner when it wakes, at the cost of a shorter turn.
/// Where the scheduler takes no such request, nothing changes.
class ShortTimeSlices {
public:
    ShortTimeSlices();
    ShortTimeSlices(const ShortTimeSlices&) = delete;
    ShortTimeSlices& operator=(const ShortTimeSlices&) = delete;
    /// Gives the calling thread back the slices that it had.
    ~ShortTimeSlices();

private:
    /// Nanoseconds; 0 where they were not changed.
    std::uint64_t earlier_slice_ = 0;
};

}  // namespace vocalith
