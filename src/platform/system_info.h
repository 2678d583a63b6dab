#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "base/path.h"
#include "base/result.h"

// Facts about the machine and the user. Safe on any thread; none needs a display.

namespace quenlix::platform {

/// "linux" or "windows", as the pages know it.
std::string_view platform_name();

/// The user's preferred interface language as a tag such as "en-US".
std::optional<std::string> system_locale();

Result<fs::path> executable_path();
Result<fs::path> home_folder();

/// The per-user parents of the application's data folder and of its log folder.
Result<fs::path> roaming_data_folder();
Result<fs::path> local_data_folder();

/// Whether this x64 build runs emulated on an ARM64 machine.
bool is_emulated_on_arm64();

enum class PermissionAccess { Allowed, Denied, Unknown };

/// The system's three switches for the microphone.
struct MicrophoneConsent {
    PermissionAccess machine;
    PermissionAccess user;
    PermissionAccess desktop_programs;
};

/// None where the system has no such switches.
std::optional<MicrophoneConsent> read_microphone_consent();

}  // namespace quenlix::platform
