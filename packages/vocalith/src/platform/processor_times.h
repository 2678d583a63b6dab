#pragma once

#include <algorithm>
#include <cmath>
#include <optional>

#include "processor_load.h"

namespace vocalith {

/// How many processors this process may run on, at least one: a container or `taskset` can hold it to fewer than the
/// machine has. Safe on any thread.
int usable_processor_count();

/// The processors' worth of time that this process may take, where a limit holds it to less than the processors that
/// it may run on can give: a container's, say, which stops all of its threads once they have used up their time for
/// the period. None where nothing limits it so. Safe on any thread.
std::optional<double> processor_time_limit();

/// How many processors this process can keep busy at once: those that it may run on, or fewer where a limit of its
/// processor time gives fewer processors' worth. At least one. Safe on any thread.
inline int workable_processor_count() {
    const int processors = usable_processor_count();
    const auto limit = processor_time_limit();
    return limit ? std::clamp(static_cast<int>(std::ceil(*limit)), 1, processors) : processors;
}

/// The system's counters of processor time now, of the processors that this process may run on where the system tells
/// them apart, and this process's share of them; none where they cannot be read. Safe on any thread.
std::optional<ProcessorTimes> read_processor_times();

}  // namespace vocalith
