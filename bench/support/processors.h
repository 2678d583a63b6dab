#pragma once

#include "platform/processor_times.h"

namespace quenlix::bench {

/// The processors that the library counts for this process: those that it may run on, or fewer where a limit of its
/// processor time gives fewer processors' worth.
inline int processor_count() {
    return vocalith::workable_processor_count();
}

}  // namespace quenlix::bench
