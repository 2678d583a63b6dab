/*
 * Lists the threads of this process from a system-wide snapshot.
 */
#include "support/platform/process_threads.h"

#include <windows.h>

#include <tlhelp32.h>

namespace quenlix::testing {

std::set<std::uint64_t> process_threads() {
    std::set<std::uint64_t> threads;
    const HANDLE snapshot = CreateToolhelp32Snapshot(TH32CS_SNAPTHREAD, 0);
    if (snapshot == INVALID_HANDLE_VALUE) return threads;
    // Thread32First fails unless dwSize is set beforehand.
    THREADENTRY32 entry{.dwSize = sizeof(THREADENTRY32)};
    for (BOOL found = Thread32First(snapshot, &entry); found; found = Thread32Next(snapshot, &entry)) {
        // The snapshot holds the threads of every process, whatever id is passed, so the owner is
        // compared here.
        if (entry.th32OwnerProcessID == GetCurrentProcessId()) threads.insert(entry.th32ThreadID);
    }
    CloseHandle(snapshot);
    return threads;
}

}  // namespace quenlix::testing
