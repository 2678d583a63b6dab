#include "platform/thread_placement.h"

namespace vocalith {

// Windows gives each new thread of a process the next processor in turn as its ideal one, and runs it there where it
// can.
CallingThreadProcessors::CallingThreadProcessors() = default;

void CallingThreadProcessors::hold_to(int /*processor*/) {}

CallingThreadProcessors::~CallingThreadProcessors() = default;

}  // namespace vocalith
