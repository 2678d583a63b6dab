#include "platform/session_load.h"

namespace vocalith {

BusySessions busy_sessions() {
    // Windows's scheduler knows no sessions.
    return {};
}

bool shares_processors_by_session() {
    return false;
}

}  // namespace vocalith
