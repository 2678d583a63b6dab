/*
 * Records the calling thread's affinity on construction and puts it back on destruction, so both
 * must happen on the same thread.
 */
#include "platform/thread_placement.h"

#include <sched.h>

#include <span>

namespace vocalith {
namespace {

void hold_calling_thread_to(std::span<const int> numbers) {
    cpu_set_t processors;
    CPU_ZERO(&processors);
    for (const int processor : numbers) CPU_SET(processor, &processors);
    sched_setaffinity(0, sizeof(processors), &processors);
}

}  // namespace

CallingThreadProcessors::CallingThreadProcessors() {
    cpu_set_t processors;
    CPU_ZERO(&processors);
    // On failure the list stays empty, which tells the destructor to leave the affinity alone.
    if (sched_getaffinity(0, sizeof(processors), &processors) != 0) return;
    for (int processor = 0; processor < CPU_SETSIZE; ++processor) {
        if (CPU_ISSET(processor, &processors)) numbers_.push_back(processor);
    }
}

void CallingThreadProcessors::hold_to(int processor) {
    // Replaces the whole mask, but not the recorded numbers that the destructor restores.
    hold_calling_thread_to({&processor, 1});
}

CallingThreadProcessors::~CallingThreadProcessors() {
    if (!numbers_.empty()) hold_calling_thread_to(numbers_);
}

}  // namespace vocalith
