/*
 * Answers the macOS-only queries with fixed values, without reading the context or the arguments.
 */
#include "commands/macos_commands.h"

namespace quenlix {

SecureInputStatus get_secure_input_status(const CommandContext&) {
    // The empty braces keep the defaults of the struct: flags false, no culprit, empty lists.
    return {};
}

Result<KeyboardDiagnosticReport> run_keyboard_diagnostic(const CommandContext&,
                                                         std::optional<std::uint32_t> /*duration_secs*/) {
    // An error, because a report full of zeros would read as a run that saw no keys.
    return fail("The keyboard diagnostic is only supported on macOS");
}

bool check_apple_intelligence_available(const CommandContext&) {
    return false;
}

Result<bool> is_laptop(const CommandContext&) {
    return false;
}

}  // namespace quenlix
