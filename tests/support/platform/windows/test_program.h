#pragma once

// What the test programs that are windows of their own share.

#include <cwchar>
#include <string_view>
#include <vector>

#include <windows.h>

#include <shellapi.h>

namespace quenlix::testing {

/// A window procedure that hands each message, from WM_NCCREATE on, to the `Object` whose address was the window's
/// creation parameter.
template <typename Object>
LRESULT CALLBACK forward_to_object(HWND window, UINT message, WPARAM wparam, LPARAM lparam) {
    if (message == WM_NCCREATE) {
        SetWindowLongPtrW(window, GWLP_USERDATA,
                          reinterpret_cast<LONG_PTR>(reinterpret_cast<CREATESTRUCTW*>(lparam)->lpCreateParams));
    }
    auto* object = reinterpret_cast<Object*>(GetWindowLongPtrW(window, GWLP_USERDATA));
    return object != nullptr ? object->handle(window, message, wparam, lparam)
                             : DefWindowProcW(window, message, wparam, lparam);
}

struct CommandLine {
    /// Of the option that may come first, or 0.
    DWORD milliseconds = 0;
    /// The others, the program's name left out.
    std::vector<const wchar_t*> arguments;
};

/// `option` is "--NAME=", followed on the command line by a number of milliseconds.
inline CommandLine read_command_line(std::wstring_view option) {
    int count = 0;
    wchar_t** arguments = CommandLineToArgvW(GetCommandLineW(), &count);
    CommandLine command_line{.arguments = {arguments + 1, arguments + count}};
    if (auto& rest = command_line.arguments; !rest.empty() && std::wstring_view(rest.front()).starts_with(option)) {
        command_line.milliseconds = std::wcstoul(rest.front() + option.size(), nullptr, 10);
        rest.erase(rest.begin());
    }
    return command_line;
}

}  // namespace quenlix::testing
