#include "platform/thread_placement.h"

#include <sched.h>

namespace vocalith {

CallingThreadProcessors::CallingThreadProcessors() {
    cpu_set_t processors;
    CPU_ZERO(&processors);
    if (sched_getaffinity(0, sizeof(processors), &processors) != 0) return;
    for (int processor = 0; processor < CPU_SETSIZE; ++processor) {
        if (CPU_ISSET(processor, &processors)) numbers_.push_back(processor);
    }
}

void CallingThreadProcessors::hold_to(int processor) {
    cpu_set_t processors;
    CPU_ZERO(&processors);
    CPU_SET(processor, &processors);
    sched_setaffinity(0, sizeof(processors), &processors);
}

CallingThreadProcessors::~CallingThreadProcessors() {
    if (numbers_.empty()) return;
    cpu_set_t processors;
    CPU_ZERO(&processors);
    for (const int processor : numbers_) CPU_SET(processor, &processors);
    sched_setaffinity(0, sizeof(processors), &processors);
}

}  // namespace vocalith
