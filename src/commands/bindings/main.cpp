/*
 * Prints the TypeScript bindings of the whole command table to standard output.
 */
#include <fmt/core.h>

#include "commands/bindings/bindings.h"
#include "commands/command_table.h"

int main() {
    fmt::print("{}", quenlix::generate_bindings(quenlix::command_table(), quenlix::typed_event_payloads()));
}
