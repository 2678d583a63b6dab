#pragma once

#include <optional>

#include "platform/clipboard.h"
#include "platform/windows/win32.h"

namespace quenlix::platform {

/// The application with the keyboard focus as the paste keys are sent, whose reads of the clipboard are the paste's.
class PasteTarget {
public:
    /// None when no window is in the foreground.
    static std::optional<PasteTarget> take_foreground();

    /// For a read in answer to WM_RENDERFORMAT, when the reader has the clipboard open: Unknown where it opened it
    /// without a window.
    Reader identify_reader() const;

private:
    PasteTarget(HWND window, DWORD process) : window_(window), process_(process) {}

    /// A packaged application's content runs in a process of its own, under the window of its frame.
    bool owns_a_child_window(DWORD process) const;

    HWND window_;
    DWORD process_;
};

}  // namespace quenlix::platform
