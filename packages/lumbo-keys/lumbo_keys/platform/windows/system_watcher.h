#pragma once

#include <functional>

#include <windows.h>

namespace lumbo_keys::win32 {

enum class SystemChange {
    Locked,
    /// The machine woke up, or the session was unlocked or connected to.
    Returned,
};

/// A hidden window that hears of session and power changes on its thread. It is silent if it cannot be made.
class SystemWatcher {
public:
    explicit SystemWatcher(std::function<void(SystemChange)> on_change);
    SystemWatcher(const SystemWatcher&) = delete;
    SystemWatcher& operator=(const SystemWatcher&) = delete;
    ~SystemWatcher();

private:
    static LRESULT CALLBACK receive(HWND window, UINT message, WPARAM wparam, LPARAM lparam);

    std::function<void(SystemChange)> on_change_;
    HWND window_ = nullptr;
};

}  // namespace lumbo_keys::win32
