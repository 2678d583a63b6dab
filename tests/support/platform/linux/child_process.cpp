/*
 * Runs programs beside a test and talks to them over their standard streams. The constructor forks
 * with a pipe for output and, on request, a socket for input; the destructor ends and reaps the
 * child. output_of and VirtualDisplay build on this.
 */
#include "support/platform/linux/child_process.h"

#include <csignal>
#include <cstdlib>
#include <stdexcept>

#include <fcntl.h>
#include <sys/prctl.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

namespace quenlix::testing {

ChildProcess::ChildProcess(std::vector<std::string> command, ChildInput input) {
    std::vector<char*> arguments;
    for (std::string& argument : command) arguments.push_back(argument.data());
    arguments.push_back(nullptr);

    // The input is a socket, which can be written to after the child has ended without a SIGPIPE.
    int ends[2];
    int input_ends[2] = {-1, -1};
    // The fork comes last, so no child exists when a channel could not be made.
    if (pipe2(ends, O_CLOEXEC) != 0 ||
        (input == ChildInput::written && socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, input_ends) != 0) ||
        (process_ = fork()) < 0) {
        throw std::runtime_error("cannot start " + command[0]);
    }
    if (process_ == 0) {
        prctl(PR_SET_PDEATHSIG, SIGTERM);
        // The copies made by dup2 survive the exec, while the close-on-exec originals do not.
        dup2(ends[1], STDOUT_FILENO);
        if (input == ChildInput::written) dup2(input_ends[1], STDIN_FILENO);
        execvp(arguments[0], arguments.data());
        // Reached only when execvp fails; _exit skips the exit handlers copied from the parent.
        _exit(127);
    }
    // While the parent held this end open, reads would never see the end of the output.
    close(ends[1]);
    output_ = ends[0];
    if (input == ChildInput::written) {
        close(input_ends[1]);
        input_ = input_ends[0];
    }
}

ChildProcess::~ChildProcess() {
    kill(process_, SIGTERM);
    close(output_);
    if (input_ >= 0) close(input_);
    waitpid(process_, nullptr, 0);
}

std::string ChildProcess::read_line() {
    std::string line;
    // Reading single bytes leaves what follows the newline for the next call.
    for (char byte = 0; read(output_, &byte, 1) == 1 && byte != '\n';) line += byte;
    return line;
}

std::string ChildProcess::read_to_end() {
    std::string output;
    char block[4096];
    for (ssize_t count = 0; (count = read(output_, block, sizeof block)) > 0;) output.append(block, count);
    return output;
}

bool ChildProcess::write_line(std::string_view line) {
    const std::string bytes = std::string(line) + '\n';
    return send(input_, bytes.data(), bytes.size(), MSG_NOSIGNAL) == static_cast<ssize_t>(bytes.size());
}

std::string output_of(std::vector<std::string> command) {
    return ChildProcess(std::move(command)).read_to_end();
}

VirtualDisplay::VirtualDisplay()
    : server_({"Xvfb", "-displayfd", "1", "-screen", "0", "1280x800x24", "-nolisten", "tcp", "-noreset"}) {
    // Xvfb picks a free display and writes its number to descriptor 1; "99" becomes ":99".
    const std::string number = server_.read_line();
    if (number.empty()) throw std::runtime_error("Xvfb did not start");
    setenv("DISPLAY", (":" + number).c_str(), 1);
}

}  // namespace quenlix::testing
