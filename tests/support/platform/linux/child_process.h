#pragma once

#include <string>
#include <vector>

#include <sys/types.h>

namespace quenlix::testing {

/// A program that runs beside a test and ends with this object, or with the thread that started it.
class ChildProcess {
public:
    explicit ChildProcess(std::vector<std::string> command);
    ChildProcess(const ChildProcess&) = delete;
    ChildProcess& operator=(const ChildProcess&) = delete;
    ~ChildProcess();

    pid_t id() const { return process_; }

    /// Waits for the next line of its standard output; empty at the end.
    std::string read_line();

    /// Waits until it closes its standard output.
    std::string read_to_end();

private:
    pid_t process_ = 0;
    int output_ = -1;
};

/// Runs a program to its end and returns its standard output.
std::string output_of(std::vector<std::string> command);

/// A private X server, which $DISPLAY names from now on.
class VirtualDisplay {
public:
    VirtualDisplay();

private:
    ChildProcess server_;
};

}  // namespace quenlix::testing
