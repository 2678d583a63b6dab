#include "support/platform/linux/child_process.h"

#include <csignal>
#include <cstdlib>
#include <stdexcept>

#include <fcntl.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

namespace quenlix::testing {

ChildProcess::ChildProcess(std::vector<std::string> command) {
    std::vector<char*> arguments;
    for (std::string& argument : command) arguments.push_back(argument.data());
    arguments.push_back(nullptr);

    int ends[2];
    if (pipe2(ends, O_CLOEXEC) != 0 || (process_ = fork()) < 0) throw std::runtime_error("cannot start " + command[0]);
    if (process_ == 0) {
        prctl(PR_SET_PDEATHSIG, SIGTERM);
        dup2(ends[1], STDOUT_FILENO);
        execvp(arguments[0], arguments.data());
        _exit(127);
    }
    close(ends[1]);
    output_ = ends[0];
}

ChildProcess::~ChildProcess() {
    kill(process_, SIGTERM);
    close(output_);
    waitpid(process_, nullptr, 0);
}

std::string ChildProcess::read_line() {
    std::string line;
    for (char byte = 0; read(output_, &byte, 1) == 1 && byte != '\n';) line += byte;
    return line;
}

std::string ChildProcess::read_to_end() {
    std::string output;
    char block[4096];
    for (ssize_t count = 0; (count = read(output_, block, sizeof block)) > 0;) output.append(block, count);
    return output;
}

std::string output_of(std::vector<std::string> command) {
    return ChildProcess(std::move(command)).read_to_end();
}

VirtualDisplay::VirtualDisplay()
    : server_({"Xvfb", "-displayfd", "1", "-screen", "0", "1280x800x24", "-nolisten", "tcp", "-noreset"}) {
    const std::string number = server_.read_line();
    if (number.empty()) throw std::runtime_error("Xvfb did not start");
    setenv("DISPLAY", (":" + number).c_str(), 1);
}

}  // namespace quenlix::testing
