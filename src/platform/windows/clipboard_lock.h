#pragma once

#include <limits>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/windows/win32.h"

namespace quenlix::platform {

/// Keeps every other program from the clipboard, so it should live only for a moment. For the window's thread.
class ClipboardLock {
public:
    /// Waits a little for a program that has it open.
    static Result<ClipboardLock> open(HWND window);

    /// In the order of their maker's preference, followed by those that the system can convert them to.
    std::vector<UINT> formats() const;

    /// For a format that is kept in memory. None when it is absent, empty or longer than `limit`.
    std::optional<std::string> read(UINT format, std::size_t limit = std::numeric_limits<std::size_t>::max()) const;

    /// Also makes the window the clipboard's owner.
    Result<void> clear();

private:
    explicit ClipboardLock(HWND window) : window_(window) {}

    static void close(HWND) { CloseClipboard(); }

    Handle<std::remove_pointer_t<HWND>, close> window_;
};

/// While the clipboard is open and ours, or in answer to WM_RENDERFORMAT.
Result<void> put_on_clipboard(UINT format, std::string_view bytes);

}  // namespace quenlix::platform
