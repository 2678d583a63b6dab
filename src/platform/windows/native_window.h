#pragma once

#include <functional>
#include <memory>
#include <optional>

#include "platform/windows/win32.h"

namespace quenlix::platform {

/// Owns a window. It is made, gets its messages and is destroyed on one thread.
class NativeWindow {
public:
    /// Answers none to leave a message to the system. It gets none of those sent while the window is made or destroyed.
    using Handler = std::function<std::optional<LRESULT>(UINT message, WPARAM wparam, LPARAM lparam)>;

    /// The defaults make a window that is never seen but gets broadcasts, which one below HWND_MESSAGE does not.
    struct Options {
        const wchar_t* class_name;
        const wchar_t* title = L"";
        DWORD style = WS_POPUP;
        DWORD extended_style = WS_EX_TOOLWINDOW;
        HWND parent = nullptr;
    };

    static Result<std::unique_ptr<NativeWindow>> create(const Options& options, Handler handler);

    NativeWindow(const NativeWindow&) = delete;
    NativeWindow& operator=(const NativeWindow&) = delete;
    ~NativeWindow();

    HWND handle() const { return handle_; }

private:
    NativeWindow(HWND handle, Handler handler);

    static LRESULT CALLBACK receive(HWND handle, UINT message, WPARAM wparam, LPARAM lparam);

    HWND handle_;
    Handler handler_;
};

/// Dispatches this thread's messages until WM_QUIT.
void run_message_loop();

}  // namespace quenlix::platform
