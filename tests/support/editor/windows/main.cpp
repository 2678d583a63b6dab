// A text editor for tests to type and paste into, in a process of its own.
//
//     test_editor.exe [--busy-at-paste=MILLISECONDS] REPORT [TEXT]
//
// It keeps the file REPORT up to date with {"text": ..., "keys": ["ctrl+v", ...], "focused": ..., "clipboard": ...},
// the last being the clipboard's text, or null when there is none or it is marked as none of a monitor's business.
// TEXT is put on the clipboard before the first report. With --busy-at-paste it stalls that long at each paste key, as
// an application on a loaded machine does.

#include <cstring>
#include <optional>
#include <string>
#include <vector>

#include <windows.h>

#include "base/file.h"
#include "base/json.h"
#include "base/platform/windows/wide_text.h"
#include "support/platform/windows/test_program.h"

namespace quenlix::testing {
namespace {

// Given to the edit control as its menu handle, and sent back by it in the low word of WM_COMMAND.
constexpr int kEditId = 1;

// As a clipboard monitor that respects the mark; a read would also hide later ones from a text's delayed renderer.
std::optional<std::string> clipboard_text(HWND owner) {
    // Registering a name that is already registered gives the same number in every process, so
    // this finds the mark that another program set. The check does not need the clipboard to be
    // open.
    if (IsClipboardFormatAvailable(RegisterClipboardFormatW(L"ExcludeClipboardContentFromMonitorProcessing"))) {
        return std::nullopt;
    }
    // A clipboard that someone else holds open is thus reported as null too, like an empty one.
    if (!OpenClipboard(owner)) return std::nullopt;
    std::optional<std::string> text;
    if (const HANDLE data = GetClipboardData(CF_UNICODETEXT)) {
        // The memory stays the clipboard's, so it is copied before CloseClipboard() and not freed.
        if (const auto* wide = static_cast<const wchar_t*>(GlobalLock(data))) {
            text = from_wide(wide);
            GlobalUnlock(data);
        }
    }
    CloseClipboard();
    return text;
}

// Until SetClipboardData() succeeds the memory is this function's to free, on each way out;
// afterwards it is the system's and must not be touched.
bool copy(HWND owner, const std::wstring& text) {
    // One more for the terminating null, by which readers find the end: "abc" takes 4 characters,
    // 8 bytes. The clipboard requires movable memory.
    const HGLOBAL data = GlobalAlloc(GMEM_MOVEABLE, (text.size() + 1) * sizeof(wchar_t));
    if (data == nullptr) return false;
    std::memcpy(GlobalLock(data), text.c_str(), (text.size() + 1) * sizeof(wchar_t));
    GlobalUnlock(data);
    if (!OpenClipboard(owner)) return GlobalFree(data), false;
    // Also makes the window the clipboard's owner.
    EmptyClipboard();
    const bool copied = SetClipboardData(CF_UNICODETEXT, data) != nullptr;
    CloseClipboard();
    if (!copied) GlobalFree(data);
    return copied;
}

// Serves two window procedures on one thread: handle() for the outer window and receive_edit() for
// the edit control inside it, which gets the keys.
class Editor {
public:
    Editor(fs::path report, DWORD busy_at_paste) : report_(std::move(report)), busy_at_paste_(busy_at_paste) {}

    // Writes the file before it returns, so the window handles no message meanwhile.
    void report() const {
        const int length = GetWindowTextLengthW(edit_);
        // The call below also writes a terminating null and returns the length without it, to
        // which the text is then cut.
        std::wstring text(length + 1, L'\0');
        text.resize(GetWindowTextW(edit_, text.data(), length + 1));
        const auto copied = clipboard_text(window_);
        const Json state = {{"text", from_wide(text)},
                            {"keys", keys_},
                            {"focused", GetForegroundWindow() == window_ && GetFocus() == edit_},
                            {"clipboard", copied ? Json(*copied) : Json()}};
        if (!write_file_atomically(report_, state.dump())) PostQuitMessage(1);
    }

    HWND window_ = nullptr;

    LRESULT handle(HWND window, UINT message, WPARAM wparam, LPARAM lparam) {
        switch (message) {
            case WM_CREATE:
                // This message comes during CreateWindowExW(), so both handles are set by the time
                // main() goes on to copy() and report().
                window_ = window;
                edit_ = CreateWindowExW(0, L"EDIT", L"", WS_CHILD | WS_VISIBLE | ES_MULTILINE | ES_AUTOVSCROLL, 0, 0,
                                        480, 200, window, reinterpret_cast<HMENU>(kEditId), nullptr, nullptr);
                AddClipboardFormatListener(window);
                // Puts receive_edit() before the control's own procedure, which is kept because
                // the control still has to do the actual editing.
                edit_procedure_ = reinterpret_cast<WNDPROC>(
                    SetWindowLongPtrW(edit_, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&Editor::receive_edit)));
                // receive_edit() finds the editor here at every message, so it must be set before
                // the control gets its next one.
                SetWindowLongPtrW(edit_, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(this));
                return 0;
            // Activation gives the focus to the outer window, where typed keys would be lost.
            case WM_SETFOCUS: SetFocus(edit_); return 0;
            case WM_ACTIVATE:
            case WM_CLIPBOARDUPDATE:
                // After the focus has moved, which follows the activation.
                PostMessageW(window, WM_APP, 0, 0);
                // On to DefWindowProcW(), which sets the focus on activation; the posted WM_APP is
                // handled after that.
                break;
            case WM_APP: report(); return 0;
            case WM_COMMAND:
                if (LOWORD(wparam) == kEditId && HIWORD(wparam) == EN_CHANGE) report();
                return 0;
            case WM_DESTROY: PostQuitMessage(0); return 0;
        }
        return DefWindowProcW(window, message, wparam, lparam);
    }

private:
    // The stall comes first, then the report with the key, and only then does the control get it.
    // A paste therefore shows up as a key with the old text, followed by a report from EN_CHANGE
    // with the new one.
    static LRESULT CALLBACK receive_edit(HWND edit, UINT message, WPARAM wparam, LPARAM lparam) {
        auto* editor = reinterpret_cast<Editor*>(GetWindowLongPtrW(edit, GWLP_USERDATA));
        if (message == WM_KEYDOWN || message == WM_SYSKEYDOWN) {
            if (is_paste_key(wparam)) Sleep(editor->busy_at_paste_);
            editor->note_key(wparam, lparam);
        }
        // The former procedure may be a handle rather than an address, so it cannot be called
        // directly.
        return CallWindowProcW(editor->edit_procedure_, edit, message, wparam, lparam);
    }

    static bool is_paste_key(WPARAM key) {
        // A negative state means that the key is down. It is the state as of the message being
        // handled, so keys let go during the stall do not change the name noted after it.
        return (key == 'V' && GetKeyState(VK_CONTROL) < 0) || (key == VK_INSERT && GetKeyState(VK_SHIFT) < 0);
    }

    static bool is_modifier(WPARAM key) {
        return key == VK_SHIFT || key == VK_CONTROL || key == VK_MENU || key == VK_LWIN || key == VK_RWIN;
    }

    void note_key(WPARAM key, LPARAM details) {
        if (is_modifier(key)) return;
        std::string name;
        if (GetKeyState(VK_CONTROL) < 0) name += "ctrl+";
        if (GetKeyState(VK_MENU) < 0) name += "alt+";
        if (GetKeyState(VK_SHIFT) < 0) name += "shift+";
        // Letters have the codes of their capitals with or without Shift, so V is always noted as
        // "v". Keys without a name here are noted by code: F5 as "116".
        if (key == VK_SPACE)
            name += "space";
        else if (key == VK_RETURN)
            name += "Return";
        else if (key == VK_INSERT)
            name += "Insert";
        else if (key >= 'A' && key <= 'Z')
            name += static_cast<char>(key - 'A' + 'a');
        else
            name += std::to_string(key);
        // A key that was already down is the system's repeat.
        if ((details & (1 << 30)) != 0) name += " (repeated)";
        keys_.push_back(name);
        report();
    }

    fs::path report_;
    DWORD busy_at_paste_;
    HWND edit_ = nullptr;
    WNDPROC edit_procedure_ = nullptr;
    std::vector<std::string> keys_;
};

}  // namespace
}  // namespace quenlix::testing

int main() {
    const auto command_line = quenlix::testing::read_command_line(L"--busy-at-paste=");
    const auto& arguments = command_line.arguments;
    if (arguments.empty()) return 2;
    // The window gets the editor's address as its creation parameter, so the editor must outlive
    // the message loop.
    quenlix::testing::Editor editor{quenlix::fs::path(arguments[0]), command_line.milliseconds};

    const WNDCLASSEXW window_class{.cbSize = sizeof(WNDCLASSEXW),
                                   .lpfnWndProc = quenlix::testing::forward_to_object<quenlix::testing::Editor>,
                                   .hInstance = GetModuleHandleW(nullptr),
                                   .hCursor = LoadCursorW(nullptr, IDC_ARROW),
                                   .hbrBackground = reinterpret_cast<HBRUSH>(COLOR_WINDOW + 1),
                                   .lpszClassName = L"TestEditor"};
    RegisterClassExW(&window_class);
    const HWND window = CreateWindowExW(0, L"TestEditor", L"Test editor", WS_OVERLAPPEDWINDOW, CW_USEDEFAULT,
                                        CW_USEDEFAULT, 500, 240, nullptr, nullptr, window_class.hInstance, &editor);
    if (window == nullptr) return 1;
    // Needs the window as owner. The notice of this change is posted, so it is handled only in the
    // loop, after the first report.
    if (arguments.size() >= 2 && !quenlix::testing::copy(window, arguments[1])) return 1;
    ShowWindow(window, SW_SHOW);
    SetForegroundWindow(window);
    // Creates the file even if the window is never activated.
    editor.report();
    for (MSG message; GetMessageW(&message, nullptr, 0, 0) > 0;) {
        // Makes the characters that the control inserts out of key presses; without it keys would
        // be noted but no text typed.
        TranslateMessage(&message);
        DispatchMessageW(&message);
    }
    return 0;
}
