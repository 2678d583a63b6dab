#pragma once

#include <optional>

#include "processor_load.h"

namespace vocalith {

/// The system's counters of processor time now, and this process's share of them; none where they cannot be read.
/// Safe on any thread.
std::optional<ProcessorTimes> read_processor_times();

}  // namespace vocalith
