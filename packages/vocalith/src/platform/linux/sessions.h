#pragma once

#include <sys/types.h>

#include "platform/session_load.h"

namespace vocalith {

/// The processes that are running or waiting to run now, counting those of `session` as ours and leaving `except` out.
BusySessions busy_sessions_beside(pid_t session, pid_t except);

}  // namespace vocalith
