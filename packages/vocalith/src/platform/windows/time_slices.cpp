#include "platform/time_slices.h"

namespace vocalith {

// Windows's scheduler gives every thread of a priority the same quantum, and takes no request for another.
ShortTimeSlices::ShortTimeSlices() = default;

ShortTimeSlices::~ShortTimeSlices() = default;

}  // namespace vocalith
