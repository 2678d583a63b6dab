#pragma once

#include <span>
#include <string>
#include <vector>

#include "base/result.h"
#include "platform/external_program.h"

// Windows hands a program one line of text, not a list of arguments. The rules for writing that line are plain text
// work, so they are built and tested on every system.

namespace quenlix::platform {

struct WindowsLaunch {
    /// If set, the line is for cmd.exe, which must be taken from the system folder and not searched for.
    bool needs_command_interpreter = false;
    std::string command_line;
    /// The call's own, and those that the line refers to.
    std::vector<EnvironmentVariable> variables;
};

/// The line from which a program that is no batch file gets exactly these arguments back, its own path first.
std::string windows_command_line(std::span<const std::string> arguments);

/// A batch file cannot be given a line break, so it gets a space for each. Fails when the text is too long for it.
Result<WindowsLaunch> windows_launch_of(const ProgramCall& call);

}  // namespace quenlix::platform
