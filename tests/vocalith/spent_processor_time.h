#pragma once

// The system's processor counters around a spell of work on the calling thread.

#include <chrono>
#include <optional>

#include "platform/processor_times.h"

namespace vocalith {

struct SpentProcessorTime {
    ProcessorTimes before;
    ProcessorTimes after;
    /// From just before the first reading to just after the last.
    std::chrono::steady_clock::duration elapsed;
};

/// Reads the counters over and over on the calling thread until this process has used `spell` since the first
/// reading; none where a reading failed.
inline std::optional<SpentProcessorTime> spend_processor_time(std::chrono::nanoseconds spell) {
    const auto started = std::chrono::steady_clock::now();
    const std::optional<ProcessorTimes> before = read_processor_times();
    std::optional<ProcessorTimes> after = before;
    while (after && after->own - before->own < spell) after = read_processor_times();
    if (!after) return std::nullopt;
    return SpentProcessorTime{*before, *after, std::chrono::steady_clock::now() - started};
}

}  // namespace vocalith
