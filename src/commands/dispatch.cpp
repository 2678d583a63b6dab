/*
 * Takes a page's call to the command of that name and sends the answer back through the call.
 * dispatch_command() finds the row in an index over command_table(), wraps the call in a job, and
 * runs the job at once or posts it to the ThreadPool. run_command() turns a std::exception into an
 * error answer, which is sent the same way as a normal one.
 */
#include "commands/dispatch.h"

#include <unordered_map>

#include "base/log.h"
#include "base/thread_pool.h"
#include "commands/command_table.h"

namespace quenlix {
namespace {

constexpr Logger kLog{"quenlix_lib::commands"};

const Command* find_command(std::string_view name) {
    // Built on the first lookup. The keys are views of the names in the table's rows, so no name
    // is copied.
    static const auto by_name = [] {
        std::unordered_map<std::string_view, const Command*> index;
        for (const Command& command : command_table()) index.emplace(command.name, &command);
        return index;
    }();
    const auto entry = by_name.find(name);
    return entry == by_name.end() ? nullptr : entry->second;
}

/// An exception becomes the answer, so that no page waits forever.
Result<Json> run_command(const Command& command, StateRegistry& state, const Json& arguments) {
    try {
        return command.run(command, CommandContext(state), arguments);
    } catch (const std::exception& error) {
        std::string message = fmt::format("Command {} failed: {}", command.name, error.what());
        kLog.error("{}", message);
        return fail_with(std::move(message));
    }
}

}  // namespace

bool dispatch_command(StateRegistry& state, CommandCall call) {
    const Command* command = find_command(call.name);
    if (command == nullptr) return false;

    // The job owns the call, because an asynchronous one runs after this function has returned. It
    // holds the registry by reference, so the registry must outlive the jobs on the pool.
    auto job = [command, &state, call = std::move(call)] {
        call.respond(run_command(*command, state, call.arguments));
    };
    if (command->execution == Execution::Asynchronous) {
        state.get<ThreadPool>().post(std::move(job));
    } else {
        job();
    }
    return true;
}

}  // namespace quenlix
