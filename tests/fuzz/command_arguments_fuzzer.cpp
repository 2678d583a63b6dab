#include <exception>
#include <vector>

#include "base/json.h"
#include "commands/command_table.h"
#include "fuzz_input.h"

// The arguments that a page sends with a call, decoded for each command that takes any. The registry is empty, so a
// handler reached by well-formed arguments stops at the first object that it asks for.

namespace {

const std::vector<const quenlix::Command*>& commands_with_parameters() {
    static const auto commands = [] {
        std::vector<const quenlix::Command*> found;
        for (const auto& command : quenlix::command_table()) {
            if (!command.parameters.empty()) found.push_back(&command);
        }
        return found;
    }();
    return commands;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0) return 0;
    const auto& commands = commands_with_parameters();
    const quenlix::Command& command = *commands[data[0] % commands.size()];
    const auto arguments = quenlix::parse_json(quenlix::fuzz::text_of(data + 1, size - 1));
    if (!arguments) return 0;
    quenlix::StateRegistry state;
    try {
        (void)command.run(command, quenlix::CommandContext(state), *arguments);
    } catch (const std::logic_error&) {
        // The registry lacks what the handler needs.
    }
    return 0;
}
