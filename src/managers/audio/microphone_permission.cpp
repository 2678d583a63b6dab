#include "managers/audio/microphone_permission.h"

namespace quenlix {
namespace {

platform::PermissionAccess overall_access(const platform::MicrophoneConsent& consent) {
    using enum platform::PermissionAccess;
    if (consent.machine == Denied) return Denied;
    // The switch for desktop programs is the one meant for us, so it overrules the user's general one.
    if (consent.desktop_programs != Unknown) return consent.desktop_programs;
    if (consent.user == Denied) return Denied;
    return consent.machine == Allowed && consent.user == Allowed ? Allowed : Unknown;
}

}  // namespace

WindowsMicrophonePermissionStatus microphone_permission_status(
    const std::optional<platform::MicrophoneConsent>& consent) {
    if (!consent) return {};
    return {true, overall_access(*consent), consent->machine, consent->user, consent->desktop_programs};
}

}  // namespace quenlix
