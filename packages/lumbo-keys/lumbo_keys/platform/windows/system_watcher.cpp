#include "lumbo_keys/platform/windows/system_watcher.h"

#include <optional>

#include <wtsapi32.h>

namespace lumbo_keys::win32 {
namespace {

constexpr wchar_t kWindowClass[] = L"LumboKeysSystemWatcher";

std::optional<SystemChange> change_of(UINT message, WPARAM kind) {
    if (message == WM_POWERBROADCAST && (kind == PBT_APMRESUMESUSPEND || kind == PBT_APMRESUMEAUTOMATIC)) {
        return SystemChange::Returned;
    }
    if (message != WM_WTSSESSION_CHANGE) return std::nullopt;
    switch (kind) {
        case WTS_SESSION_LOCK: return SystemChange::Locked;
        case WTS_SESSION_UNLOCK:
        case WTS_CONSOLE_CONNECT:
        case WTS_REMOTE_CONNECT: return SystemChange::Returned;
        default: return std::nullopt;
    }
}

}  // namespace

SystemWatcher::SystemWatcher(std::function<void(SystemChange)> on_change) : on_change_(std::move(on_change)) {
    const HINSTANCE program = GetModuleHandleW(nullptr);
    const WNDCLASSW window_class{.lpfnWndProc = receive, .hInstance = program, .lpszClassName = kWindowClass};
    RegisterClassW(&window_class);  // Fails, harmlessly, for all watchers but the first.
    // A top-level window, because a message-only one gets no broadcasts.
    window_ = CreateWindowExW(0, kWindowClass, nullptr, 0, 0, 0, 0, 0, nullptr, nullptr, program, nullptr);
    if (window_ == nullptr) return;
    SetWindowLongPtrW(window_, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(this));
    // This can fail right after logging in. The power notices come all the same.
    WTSRegisterSessionNotification(window_, NOTIFY_FOR_THIS_SESSION);
}

SystemWatcher::~SystemWatcher() {
    if (window_ == nullptr) return;
    WTSUnRegisterSessionNotification(window_);
    DestroyWindow(window_);
}

LRESULT SystemWatcher::receive(HWND window, UINT message, WPARAM wparam, LPARAM lparam) {
    const auto* watcher = reinterpret_cast<SystemWatcher*>(GetWindowLongPtrW(window, GWLP_USERDATA));
    if (const auto change = change_of(message, wparam); change && watcher != nullptr) watcher->on_change_(*change);
    return DefWindowProcW(window, message, wparam, lparam);
}

}  // namespace lumbo_keys::win32
