#pragma once

namespace vocalith {

/// How many threads of the other processes of this process's session are running or waiting to run now: Linux's
/// scheduler shares the processors between sessions, and between the threads of one alike. None where the system
/// shares them otherwise or does not tell. Safe on any thread.
int busy_threads_beside_us();

/// Whether the scheduler shares the processors between sessions as wholes, and then between the threads of each, as
/// Linux's does with its autogroups. Where it shares them between all threads alike, as Windows's does, every busy
/// program stands to our threads as a process of our own session does on Linux.
bool shares_processors_by_session();

}  // namespace vocalith
