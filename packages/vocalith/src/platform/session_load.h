#pragma once

namespace vocalith {

/// How many other processes of this process's session are running or waiting to run now: Linux's scheduler shares
/// the processors between sessions, and between the threads of one alike. None where the system shares them otherwise
/// or does not tell. Safe on any thread.
int busy_processes_beside_us();

}  // namespace vocalith
