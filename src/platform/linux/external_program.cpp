/*
 * Runs a program with one argument and added environment variables, and blocks until it ends or a
 * stop request kills it. The program gets its own process group, so a stop also reaches the
 * children that stay in it. Private temporary folders and our own process id come from here too.
 */
#include "platform/external_program.h"

#include <algorithm>
#include <csignal>

#include <spawn.h>
#include <sys/wait.h>

#include "base/scope_exit.h"
#include "platform/linux/descriptor.h"

namespace quenlix::platform {
namespace {

std::vector<std::string> environment_with(const std::vector<EnvironmentVariable>& variables) {
    std::vector<std::string> entries;
    for (char** entry = environ; *entry != nullptr; ++entry) entries.emplace_back(*entry);
    for (const EnvironmentVariable& variable : variables) {
        const std::string prefix = variable.name + "=";
        // Each name must occur only once. The equals sign belongs to the prefix, so setting "A"
        // leaves "AB=1" alone; if the list itself repeats a name, the last value wins.
        std::erase_if(entries, [&](const std::string& entry) { return entry.starts_with(prefix); });
        entries.push_back(prefix + variable.value);
    }
    return entries;
}

// The pointers lead into the given strings, which must stay alive and unchanged while they are
// used. The null at the end is what exec expects.
std::vector<char*> pointers_to(std::vector<std::string>& texts) {
    std::vector<char*> pointers;
    for (std::string& text : texts) pointers.push_back(text.data());
    pointers.push_back(nullptr);
    return pointers;
}

/// The program leads a process group of its own, and inherits neither our descriptors nor our ignoring of SIGPIPE.
Result<pid_t> spawn(const ProgramCall& call) {
    posix_spawn_file_actions_t actions;
    posix_spawnattr_t attributes;
    posix_spawn_file_actions_init(&actions);
    posix_spawnattr_init(&attributes);
    const ScopeExit destroy([&] {
        posix_spawn_file_actions_destroy(&actions);
        posix_spawnattr_destroy(&attributes);
    });
    posix_spawn_file_actions_addclosefrom_np(&actions, STDERR_FILENO + 1);
    sigset_t all_signals;
    sigfillset(&all_signals);
    posix_spawnattr_setsigdefault(&attributes, &all_signals);
    // With no group set, the new group takes the program's own id, which is why run_program can
    // signal the group as -process.
    posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETSIGDEF | POSIX_SPAWN_SETPGROUP);

    std::vector arguments{call.program, call.argument};
    std::vector environment = environment_with(call.variables);
    pid_t process = 0;
    // posix_spawnp returns its error instead of setting errno; it is stored there for
    // errno_failure to read.
    errno = posix_spawnp(&process, call.program.c_str(), &actions, &attributes, pointers_to(arguments).data(),
                         pointers_to(environment).data());
    if (errno != 0) return errno_failure();
    return process;
}

}  // namespace

Result<int> run_program(const ProgramCall& call, const std::stop_token& stop) {
    ASSIGN_OR_RETURN(const pid_t process, spawn(call));
    // An exit with 3 is returned as 3, and an end by SIGKILL, signal 9, as 137.
    siginfo_t end{};
    {
        // It is reaped only afterwards, so that its id cannot pass to another process while we might still use it.
        const std::stop_callback end_by_force(stop, [process] { kill(-process, SIGKILL); });
        if (TEMP_FAILURE_RETRY(waitid(P_PID, process, &end, WEXITED | WNOWAIT)) != 0) return errno_failure();
    }
    // The stop callback is gone by now, and its destructor has waited for any kill under way, so
    // the id may be released.
    waitpid(process, nullptr, 0);
    // A signal is told as shells tell it.
    return end.si_code == CLD_EXITED ? end.si_status : 128 + end.si_status;
}

Result<fs::path> create_private_folder() {
    std::error_code error;
    std::string name = fs::temp_directory_path(error) / "quenlix-XXXXXX";
    if (error) return fail_with(error.message());
    // It replaces the X's in place and makes the folder with mode 0700.
    if (mkdtemp(name.data()) == nullptr) return errno_failure();
    return fs::path(name);
}

std::uint32_t current_process_id() {
    return static_cast<std::uint32_t>(getpid());
}

}  // namespace quenlix::platform
