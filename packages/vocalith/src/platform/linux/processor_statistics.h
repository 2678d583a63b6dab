#pragma once

#include <functional>
#include <istream>
#include <optional>

namespace vocalith {

/// Processor time in the system's ticks.
struct ProcessorTicks {
    long long all = 0;
    /// Of which no program used: a processor that waits for the disk is free for a computation.
    long long idle = 0;

    bool operator==(const ProcessorTicks&) const = default;
};

/// The ticks of the processors in the text of /proc/stat whose number `counts`, added up; none where it names none of
/// them.
std::optional<ProcessorTicks> processor_ticks(std::istream& statistics, const std::function<bool(int)>& counts);

}  // namespace vocalith
