#include "platform/windows/native_window.h"

#include "base/executor.h"

namespace quenlix::platform {

Result<std::unique_ptr<NativeWindow>> NativeWindow::create(const Options& options, Handler handler) {
    const HINSTANCE program = GetModuleHandleW(nullptr);
    const WNDCLASSEXW window_class{
        .cbSize = sizeof(WNDCLASSEXW),
        .lpfnWndProc = receive,
        .hInstance = program,
        .hIcon = LoadIconW(program, L"PROGRAM_ICON"),
        .hCursor = LoadCursorW(nullptr, IDC_ARROW),
        .lpszClassName = options.class_name,
    };
    if (RegisterClassExW(&window_class) == 0 && GetLastError() != ERROR_CLASS_ALREADY_EXISTS) return system_failure();

    const HWND handle = CreateWindowExW(options.extended_style, options.class_name, options.title, options.style,
                                        CW_USEDEFAULT, CW_USEDEFAULT, 0, 0, options.parent, nullptr, program, nullptr);
    if (handle == nullptr) return system_failure();
    return std::unique_ptr<NativeWindow>(new NativeWindow(handle, std::move(handler)));
}

NativeWindow::NativeWindow(HWND handle, Handler handler) : handle_(handle), handler_(std::move(handler)) {
    SetWindowLongPtrW(handle_, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(this));
}

NativeWindow::~NativeWindow() {
    SetWindowLongPtrW(handle_, GWLP_USERDATA, 0);
    DestroyWindow(handle_);
}

LRESULT NativeWindow::receive(HWND handle, UINT message, WPARAM wparam, LPARAM lparam) {
    std::optional<LRESULT> answer;
    if (const auto* window = reinterpret_cast<NativeWindow*>(GetWindowLongPtrW(handle, GWLP_USERDATA))) {
        run_guarded([&] { answer = window->handler_(message, wparam, lparam); });
    }
    return answer ? *answer : DefWindowProcW(handle, message, wparam, lparam);
}

void run_message_loop() {
    for (MSG message; GetMessageW(&message, nullptr, 0, 0) > 0;) {
        TranslateMessage(&message);
        DispatchMessageW(&message);
    }
}

}  // namespace quenlix::platform
