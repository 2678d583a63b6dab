#include "platform/session_load.h"

namespace vocalith {

int busy_threads_beside_us() {
    // Windows's scheduler knows no sessions.
    return 0;
}

bool shares_processors_by_session() {
    return false;
}

}  // namespace vocalith
