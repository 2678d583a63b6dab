#pragma once

#include <sys/types.h>

namespace vocalith {

/// How many processes of `session`, less `except`, are running or waiting to run now.
int busy_processes_of_session(pid_t session, pid_t except);

}  // namespace vocalith
