#pragma once

#include <string>
#include <string_view>
#include <vector>

#include <sys/types.h>

namespace quenlix::testing {

/// Where a child's standard input comes from.
enum class ChildInput { ours, written };

/// A program that runs beside a test and ends with this object, or with the thread that started it.
class ChildProcess {
public:
    explicit ChildProcess(std::vector<std::string> command, ChildInput input = ChildInput::ours);
    ChildProcess(const ChildProcess&) = delete;
    ChildProcess& operator=(const ChildProcess&) = delete;
    ~ChildProcess();

    pid_t id() const { return process_; }

    /// Waits for the next line of its standard output; empty at the end.
    std::string read_line();

    /// Waits until it closes its standard output.
    std::string read_to_end();

    /// Hands it a line on its standard input, of one started with ChildInput::written; false once it has ended.
    bool write_line(std::string_view line);

private:
    pid_t process_ = 0;
    int output_ = -1;
    int input_ = -1;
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
