#include "platform/session_load.h"

namespace vocalith {

int busy_processes_beside_us() {
    // Windows's scheduler knows no sessions: our threads spin through a run, as OpenMP's do there.
    return 0;
}

}  // namespace vocalith
