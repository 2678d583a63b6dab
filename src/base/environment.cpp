/*
 * Reads and sets environment variables through the platform layer, and interprets some of them as
 * switches.
 */
#include "base/environment.h"

#include "base/platform/system.h"
#include "base/text.h"

namespace quenlix {

std::optional<std::string> get_environment(const std::string& name) {
    return os::get_variable(name);
}

Result<void> set_environment(const std::string& name, const std::string& value) {
    if (!os::set_variable(name, value)) return fail("Failed to set the environment variable {}", name);
    return {};
}

bool env_flag_enabled(const std::string& name) {
    const auto value = get_environment(name);
    // A value that is not valid UTF-8 counts as absent, so it leaves the flag off.
    if (!value || !is_valid_utf8(*value)) return false;
    // Case and surrounding blanks do not matter: " Off " becomes "off" and disables, while an
    // unlisted word such as "disabled" enables.
    const std::string word = to_ascii_lower(trim(*value));
    return !word.empty() && word != "0" && word != "no" && word != "off" && word != "false";
}

bool update_checks_locked() {
    static const bool locked = env_flag_enabled("QUENLIX_DISABLE_UPDATER");
    return locked;
}

}  // namespace quenlix
