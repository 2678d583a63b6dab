/*
 * Maps the stored log level and theme to the types of the logger and the window.
 */
#pragma once

#include "base/log.h"
#include "platform/web_window.h"
#include "settings/enumerations.h"

// Settings in the terms of the layers below, which apply them.

namespace quenlix {

constexpr Severity severity_of(LogLevel level) {
    switch (level) {
        case LogLevel::Trace: return Severity::Trace;
        case LogLevel::Debug: return Severity::Debug;
        case LogLevel::Info: return Severity::Info;
        case LogLevel::Warn: return Severity::Warn;
        // Breaks instead of returning, so that the return after the switch serves this case and
        // also a value outside the enumeration.
        case LogLevel::Error: break;
    }
    return Severity::Error;
}

constexpr platform::WindowTheme window_theme_of(Theme theme) {
    switch (theme) {
        case Theme::Light: return platform::WindowTheme::Light;
        case Theme::Dark: return platform::WindowTheme::Dark;
        // Falls to the final return for the same reason.
        case Theme::System: break;
    }
    return platform::WindowTheme::System;
}

}  // namespace quenlix
