#pragma once

#include <functional>
#include <span>
#include <string>
#include <vector>

#include "base/result.h"

namespace quenlix::platform {

/// The process's arguments in UTF-8, the program's path first.
std::vector<std::string> command_line(int argc, char** argv);

/// Starts the executable anew with these arguments (the program's path first) and ends this process.
/// Returns only on failure.
Result<void> restart_process(std::span<const std::string> arguments);

/// Ends the process at once. No destructor runs, not even a library's, whose threads may still be at work.
[[noreturn]] void end_process(int exit_code);

/// Writes a line to standard error. Where a windowed program is started without one, shows it in a box and waits.
void tell_user(const std::string& error);

/// Runs a job that does not throw on a new thread with a stack of the given size, and waits for it.
Result<void> run_on_new_stack(std::size_t stack_bytes, std::function<void()> job);

}  // namespace quenlix::platform
