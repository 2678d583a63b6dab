/*
 * Decodes the arguments of a command in the order of its parameters, each reader writing into a
 * value that the handler will get. The first failure ends the loop with an error naming the key
 * and the command.
 */
#include "commands/command.h"

namespace quenlix::command_detail {

Result<void> read_arguments(const Command& command, const Json& arguments, std::span<const ArgumentReader> readers) {
    for (std::size_t index = 0; index < readers.size(); ++index) {
        // make_command builds the readers and the parameters from one argument list, so an index
        // means the same in both.
        const std::string_view key = command.parameters[index].key;
        // Starts out as success, so an absent optional argument passes and its target stays empty.
        Result<void> read;
        if (const Json* value = find_member(arguments, key)) {
            read = readers[index].read(*value);
        } else if (readers[index].presence == Presence::Required) {
            read = fail("command {} missing required key {}", command.name, key);
        }
        if (!read) return fail("invalid args `{}` for command `{}`: {}", key, command.name, read.error());
    }
    return {};
}

}  // namespace quenlix::command_detail
