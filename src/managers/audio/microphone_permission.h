/*
 * Holds what the microphone switches of the system come to, as one status record, and gives both
 * the record and the access enum a compile-time description that ties each value or field to its
 * text name. Without a consent reading the defaults below are the whole answer.
 */
#pragma once

#include <optional>

#include "base/describe.h"
#include "platform/system_info.h"

namespace quenlix {

namespace platform {

// Declared in the enum's own namespace, where argument-dependent lookup on the `Type` argument
// finds it.
constexpr auto describe(Type<PermissionAccess>) {
    using enum PermissionAccess;
    return enumeration<PermissionAccess>("PermissionAccess",
                                         {{Allowed, "allowed"}, {Denied, "denied"}, {Unknown, "unknown"}});
}

}  // namespace platform

// Filled by position, so the order of the fields matters: the four of type Access could be swapped
// without a compile error.
struct WindowsMicrophonePermissionStatus {
    using Access = platform::PermissionAccess;

    bool supported = false;
    Access overall_access = Access::Unknown;
    Access device_access = Access::Unknown;
    Access app_access = Access::Unknown;
    Access desktop_app_access = Access::Unknown;
};

constexpr auto describe(Type<WindowsMicrophonePermissionStatus>) {
    using Self = WindowsMicrophonePermissionStatus;
    return record("WindowsMicrophonePermissionStatus", field("supported", &Self::supported),
                  field("overall_access", &Self::overall_access), field("device_access", &Self::device_access),
                  field("app_access", &Self::app_access), field("desktop_app_access", &Self::desktop_app_access));
}

/// What the system's switches, as `platform::read_microphone_consent` gives them, come to for this program.
WindowsMicrophonePermissionStatus microphone_permission_status(
    const std::optional<platform::MicrophoneConsent>& consent);

}  // namespace quenlix
