/*
 * Answers questions about the user's session, from environment variables where one applies. Data
 * and config folders go through xdg_folder, which falls back on home_folder, and that falls back
 * on the password database. The folders are only named here, not created.
 */
#include "platform/system_info.h"

#include <pwd.h>
#include <unistd.h>

#include "base/environment.h"
#include "base/platform/linux/executable.h"
#include "base/text.h"
#include "platform/linux/xdg.h"

namespace quenlix::platform {
namespace {

// The XDG rules call for absolute paths, so a relative value counts as unset. The home folder is
// looked up only after that test, so an absolute variable works even where no home is known.
Result<fs::path> xdg_folder(const std::string& variable, const fs::path& default_below_home) {
    if (const auto value = get_environment(variable); value && value->starts_with('/')) return fs::path(*value);
    ASSIGN_OR_RETURN(const auto home, home_folder());
    return home / default_below_home;
}

}  // namespace

std::string_view platform_name() {
    return "linux";
}

std::optional<std::string> system_locale() {
    for (const char* variable : {"LANGUAGE", "LC_ALL", "LC_MESSAGES", "LANG"}) {
        const std::string value = get_environment(variable).value_or("");
        // "de_DE.UTF-8@euro" and the list "de_DE:en" both mean "de-DE".
        const std::string name = value.substr(0, value.find_first_of(".@:"));
        // These names ask for untranslated text, so they end the search: LC_ALL=C with LANG=de_DE
        // yields no locale, not "de-DE".
        if (name == "C" || name == "POSIX") break;
        if (!name.empty()) return replace_all(name, "_", "-");
    }
    return std::nullopt;
}

Result<fs::path> executable_path() {
    return os::executable_path();
}

Result<fs::path> home_folder() {
    if (const auto home = get_environment("HOME"); home && !home->empty()) return fs::path(*home);
    passwd entry{};
    passwd* found = nullptr;
    char buffer[4096];
    // `found` stays null both on an error and for an unknown user, so the return code adds
    // nothing. The entry's strings lie in `buffer`, so the path has to be copied out before
    // returning.
    getpwuid_r(getuid(), &entry, buffer, sizeof buffer, &found);
    if (found == nullptr) return fail("the user's home folder is unknown");
    return fs::path(found->pw_dir);
}

Result<fs::path> roaming_data_folder() {
    return xdg_folder("XDG_DATA_HOME", ".local/share");
}

Result<fs::path> local_data_folder() {
    return roaming_data_folder();
}

Result<fs::path> config_folder() {
    return xdg_folder("XDG_CONFIG_HOME", ".config");
}

bool is_emulated_on_arm64() {
    return false;
}

std::optional<MicrophoneConsent> read_microphone_consent() {
    return std::nullopt;
}

}  // namespace quenlix::platform
