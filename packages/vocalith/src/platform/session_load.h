#pragma once

#include <vector>

namespace vocalith {

/// The processes that are running or waiting to run now, by session.
struct BusySessions {
    /// Of this process's session, this process apart.
    int beside_us = 0;
    /// Of each other session that has any, how many.
    std::vector<int> others;
};

/// Those of now: Linux's scheduler shares the processors between sessions, and between the threads of one alike.
/// Where the system shares them otherwise or does not tell, none. Safe on any thread.
BusySessions busy_sessions();

/// Whether the scheduler shares the processors between sessions as wholes, and then between the threads of each, as
/// Linux's does with its autogroups. Where it shares them between all threads alike, as Windows's does, every busy
/// program stands to our threads as a process of our own session does on Linux.
bool shares_processors_by_session();

}  // namespace vocalith
