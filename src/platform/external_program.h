#pragma once

#include <cstdint>
#include <stop_token>
#include <string>
#include <vector>

#include "base/path.h"
#include "base/result.h"

namespace quenlix::platform {

struct EnvironmentVariable {
    std::string name;
    std::string value;
};

/// No text in it contains a NUL.
struct ProgramCall {
    /// A path, or a name to look for in PATH.
    std::string program;
    /// Reaches the program as exactly one argument, and no shell ever reads it as a command.
    std::string argument;
    /// On top of this process's environment.
    std::vector<EnvironmentVariable> variables;
};

/// Runs a program with our standard streams and returns its exit code. A stop request ends it by force.
/// On Windows, `windows_launch_of` says what to start.
Result<int> run_program(const ProgramCall& call, const std::stop_token& stop);

/// Makes a new folder in the system's temporary folder that only this user can enter.
Result<fs::path> create_private_folder();

std::uint32_t current_process_id();

}  // namespace quenlix::platform
