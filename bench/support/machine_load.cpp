// Another program's load on every processor, for the benchmarks of Whisper on a busy machine:
//
//   machine_load build                  the project's own C++ build from an empty folder, over and over, in a session
//                                       of its own, as a build started in a terminal runs
//   machine_load spinners one-session   a spinning process for each processor, all in one session of their own
//   machine_load spinners our-session   the same in the caller's session
//   machine_load spinners session-each  the same, each in a session of its own
//
// Linux's scheduler gives each session a share of the processors (its autogroups), so where the load's processes
// stand decides what is left to the caller. It prints "ready" once the load is at work, and holds it until a SIGTERM,
// SIGINT or SIGHUP, its parent's end or `kLongest`; then it ends every process of the load, waits for them and
// removes what the build wrote.

#include <fcntl.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <optional>
#include <sstream>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include <fmt/core.h>

#include "base/path.h"
#include "platform/linux/process_stat.h"
#include "support/compare.h"
#include "support/places.h"
#include "support/platform/linux/child_process.h"
#include "support/processors.h"

using namespace quenlix;
using namespace quenlix::testing;

namespace {

using namespace std::chrono_literals;

/// Far beyond any benchmark's phase, so that a caller that hangs does not keep the machine busy for good.
constexpr auto kLongest = 30min;

sigset_t stop_signals() {
    sigset_t signals;
    sigemptyset(&signals);
    for (const int signal : {SIGTERM, SIGINT, SIGHUP}) sigaddset(&signals, signal);
    return signals;
}

/// A child that gets `death_signal` when this process ends, takes the stop signals as a program expects and writes
/// nothing where our caller reads; 0 in the child.
pid_t fork_child(int death_signal) {
    const pid_t parent = getpid();
    const pid_t child = fork();
    if (child != 0) return child;
    prctl(PR_SET_PDEATHSIG, death_signal);
    if (getppid() != parent) _exit(0);
    const sigset_t signals = stop_signals();
    sigprocmask(SIG_UNBLOCK, &signals, nullptr);
    const int nowhere = open("/dev/null", O_WRONLY);
    dup2(nowhere, STDOUT_FILENO);
    close(nowhere);
    return 0;
}

enum class Sessions { one_of_their_own, ours, one_each };

std::optional<Sessions> sessions_named(std::string_view name) {
    if (name == "one-session") return Sessions::one_of_their_own;
    if (name == "our-session") return Sessions::ours;
    if (name == "session-each") return Sessions::one_each;
    return std::nullopt;
}

std::vector<pid_t> start_spinners(Sessions sessions) {
    if (sessions == Sessions::one_of_their_own) setsid();
    std::vector<pid_t> spinners;
    for (int index = 0; index < bench::processor_count(); ++index) {
        const pid_t spinner = fork_child(SIGKILL);
        if (spinner == 0) {
            if (sessions == Sessions::one_each) setsid();
            for (unsigned round = 0;; ++round) bench::keep(round);
        }
        spinners.push_back(spinner);
    }
    // Until the scheduler has spread them over the processors.
    std::this_thread::sleep_for(500ms);
    return spinners;
}

/// The project's C++ build into `folder`, from an empty one each time, until this process is ended: every object
/// file but the pages', which waits for the front end's packages, which the build installs into the checkout itself.
/// Compilers run on every processor most of the time; configuring and the last objects of each build leave some
/// idle, as in any build.
[[noreturn]] void build_over_and_over(const fs::path& folder) {
    const std::string place = to_utf8(folder);
    for (;;) {
        fs::remove_all(folder);
        output_of({"cmake", "-S", to_utf8(source_dir()), "-B", place, "-G", "Ninja", "-DCMAKE_BUILD_TYPE=Release",
                   "--log-level=WARNING"});
        if (!fs::exists(folder / "build.ninja")) {
            fmt::print(stderr, "machine_load: the build could not be configured\n");
            _exit(1);
        }
        std::vector<std::string> command{
            "ninja", "-C", place, "-k", "0", "-j", std::to_string(bench::processor_count())};
        std::istringstream targets(output_of({"ninja", "-C", place, "-t", "targets", "all"}));
        for (std::string line; std::getline(targets, line);) {
            const std::size_t colon = line.rfind(": ");
            if (colon == std::string::npos) continue;
            const std::string_view rule = std::string_view(line).substr(colon + 2);
            const bool compiles = rule.starts_with("CXX_COMPILER__") || rule.starts_with("C_COMPILER__");
            if (compiles && !rule.starts_with("CXX_COMPILER__pages_")) command.push_back(line.substr(0, colon));
        }
        output_of(std::move(command));
    }
}

struct Process {
    pid_t id;
    std::string name;
};

/// The other living processes of this session.
std::vector<Process> others_in_session() {
    std::vector<Process> others;
    const pid_t session = getsid(0);
    for (const auto& stat : vocalith::read_process_stats()) {
        if (stat.session != session || stat.state == 'Z' || stat.state == 'X' || stat.id == getpid()) continue;
        others.push_back({stat.id, stat.name});
    }
    return others;
}

/// Ends every other process of this session, the build's, which come to this process as their subreaper once their
/// parents have ended, and waits for them.
void end_session() {
    for (;;) {
        const std::vector<Process> others = others_in_session();
        for (const Process& other : others) kill(other.id, SIGKILL);
        while (waitpid(-1, nullptr, WNOHANG) > 0) {
        }
        if (others.empty()) break;
        std::this_thread::sleep_for(10ms);
    }
    while (waitpid(-1, nullptr, 0) > 0) {
    }
}

bool has_ended(pid_t child) {
    return waitpid(child, nullptr, WNOHANG) != 0;
}

/// Until the compilers of the build are at work on every processor; false where the builder ended first.
bool wait_for_compilers(pid_t builder) {
    for (;;) {
        if (has_ended(builder)) return false;
        const std::vector<Process> others = others_in_session();
        const auto compilers =
            std::ranges::count_if(others, [](const Process& other) { return other.name.starts_with("cc1"); });
        if (compilers >= bench::processor_count()) return true;
        std::this_thread::sleep_for(100ms);
    }
}

/// Until a stop signal, `kLongest` or the builder's end; false for the last.
bool hold(std::optional<pid_t> builder) {
    const sigset_t signals = stop_signals();
    const timespec step{.tv_sec = 1, .tv_nsec = 0};
    for (const auto end = std::chrono::steady_clock::now() + kLongest; std::chrono::steady_clock::now() < end;) {
        if (sigtimedwait(&signals, nullptr, &step) > 0) return true;
        if (builder && has_ended(*builder)) return false;
    }
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    const std::vector<std::string_view> arguments(argv + 1, argv + argc);
    const sigset_t signals = stop_signals();
    sigprocmask(SIG_BLOCK, &signals, nullptr);
    prctl(PR_SET_PDEATHSIG, SIGTERM);

    std::optional<TemporaryFolder> folder;
    std::optional<pid_t> builder;
    std::vector<pid_t> spinners;
    if (arguments.size() == 1 && arguments[0] == "build") {
        setsid();
        prctl(PR_SET_CHILD_SUBREAPER, 1);
        setenv("CCACHE_DISABLE", "1", 1);
        folder.emplace();
        builder = fork_child(SIGKILL);
        if (*builder == 0) build_over_and_over(folder->path() / "build");
        if (!wait_for_compilers(*builder)) {
            end_session();
            return 1;
        }
    } else if (arguments.size() == 2 && arguments[0] == "spinners" && sessions_named(arguments[1])) {
        spinners = start_spinners(*sessions_named(arguments[1]));
    } else {
        fmt::print(stderr, "usage: machine_load build | spinners one-session|our-session|session-each\n");
        return 2;
    }
    fmt::print("ready\n");
    std::fflush(stdout);

    const bool is_right = hold(builder);
    if (!is_right) fmt::print(stderr, "machine_load: the build ended\n");
    for (const pid_t spinner : spinners) kill(spinner, SIGKILL);
    for (const pid_t spinner : spinners) waitpid(spinner, nullptr, 0);
    if (builder) end_session();
    return is_right ? 0 : 1;
}
