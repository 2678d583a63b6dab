#pragma once

#include <cstdint>
#include <set>

namespace quenlix::testing {

/// The system's ids of this process's threads now.
std::set<std::uint64_t> process_threads();

}  // namespace quenlix::testing
