// A clipboard history that takes no notice of the mark that asks it to pass a text over, in a process of its own.
//
//     test_clipboard_history.exe [--delay=MILLISECONDS] REPORT [--inside-foreground]
//
// At every change of the clipboard, even where the same owner offers its text again, it reads the clipboard's text,
// that long afterwards, and keeps the file REPORT up to date with {"reads": [...]}, each text that it read. Its window
// never takes the focus; with --inside-foreground it lies inside the window that has it, as the content of a packaged
// application lies inside its frame.

#include <string>
#include <string_view>
#include <vector>

#include <windows.h>

#include "base/file.h"
#include "base/json.h"
#include "base/platform/windows/wide_text.h"
#include "support/platform/windows/test_program.h"

namespace quenlix::testing {
namespace {

/// Until whoever has the clipboard open lets it go.
constexpr UINT kRetryMilliseconds = 10;

class History {
public:
    History(fs::path report, DWORD delay) : report_(std::move(report)), delay_(delay) {}

    bool report() const { return write_file_atomically(report_, Json{{"reads", reads_}}.dump()).has_value(); }

    LRESULT handle(HWND window, UINT message, WPARAM wparam, LPARAM lparam) {
        switch (message) {
            case WM_CREATE: AddClipboardFormatListener(window); return 0;
            // A timer of its own for each change, so that a read is not put off by the next change.
            case WM_CLIPBOARDUPDATE: SetTimer(window, ++changes_, delay_, nullptr); return 0;
            case WM_TIMER:
                if (read(window, wparam)) KillTimer(window, wparam);
                return 0;
            case WM_DESTROY: PostQuitMessage(0); return 0;
        }
        return DefWindowProcW(window, message, wparam, lparam);
    }

private:
    /// False when the clipboard is open elsewhere, to be tried again.
    bool read(HWND window, UINT_PTR timer) {
        if (!OpenClipboard(window)) {
            SetTimer(window, timer, kRetryMilliseconds, nullptr);
            return false;
        }
        if (const HANDLE data = GetClipboardData(CF_UNICODETEXT)) {
            if (const auto* wide = static_cast<const wchar_t*>(GlobalLock(data))) {
                reads_.push_back(from_wide(wide));
                GlobalUnlock(data);
            }
        }
        CloseClipboard();
        if (!report()) PostQuitMessage(1);
        return true;
    }

    fs::path report_;
    DWORD delay_;
    UINT_PTR changes_ = 0;
    std::vector<std::string> reads_;
};

}  // namespace
}  // namespace quenlix::testing

int main() {
    const auto command_line = quenlix::testing::read_command_line(L"--delay=");
    const auto& arguments = command_line.arguments;
    const bool inside_foreground = arguments.size() == 2 && arguments[1] == std::wstring_view(L"--inside-foreground");
    if (arguments.size() != (inside_foreground ? 2 : 1)) return 2;
    quenlix::testing::History history{quenlix::fs::path(arguments[0]), command_line.milliseconds};

    const WNDCLASSEXW window_class{.cbSize = sizeof(WNDCLASSEXW),
                                   .lpfnWndProc = quenlix::testing::forward_to_object<quenlix::testing::History>,
                                   .hInstance = GetModuleHandleW(nullptr),
                                   .lpszClassName = L"TestClipboardHistory"};
    RegisterClassExW(&window_class);
    const HWND parent = inside_foreground ? GetForegroundWindow() : nullptr;
    if (inside_foreground && parent == nullptr) return 1;
    if (CreateWindowExW(0, L"TestClipboardHistory", L"Test clipboard history",
                        inside_foreground ? WS_CHILD : WS_OVERLAPPEDWINDOW, 0, 0, 0, 0, parent, nullptr,
                        window_class.hInstance, &history) == nullptr) {
        return 1;
    }
    if (!history.report()) return 1;
    for (MSG message; GetMessageW(&message, nullptr, 0, 0) > 0;) DispatchMessageW(&message);
    return 0;
}
