#include "platform/windows/clipboard_lock.h"

#include <algorithm>

#include "base/clock.h"
#include "base/scope_exit.h"

namespace quenlix::platform {
namespace {

/// Clipboard histories and remote desktops open the clipboard after every change.
constexpr Duration kOpenLimit = 1s;
constexpr DWORD kRetryMilliseconds = 5;

/// Whoever has the clipboard open may be waiting for this very thread to render a format.
void pause_while_answering() {
    MsgWaitForMultipleObjects(0, nullptr, FALSE, kRetryMilliseconds, QS_SENDMESSAGE);
    MSG message;
    PeekMessageW(&message, nullptr, 0, 0, PM_NOREMOVE | PM_QS_SENDMESSAGE);
}

}  // namespace

Result<ClipboardLock> ClipboardLock::open(HWND window) {
    const Instant deadline = system_clock().now() + kOpenLimit;
    while (!OpenClipboard(window)) {
        const DWORD error = GetLastError();
        if (system_clock().now() >= deadline) return fail("OpenClipboard failed: {}", system_error_text(error));
        pause_while_answering();
    }
    return ClipboardLock(window);
}

std::vector<UINT> ClipboardLock::formats() const {
    std::vector<UINT> formats;
    for (UINT format = 0; (format = EnumClipboardFormats(format)) != 0;) formats.push_back(format);
    return formats;
}

std::optional<std::string> ClipboardLock::read(UINT format, std::size_t limit) const {
    const HGLOBAL memory = GetClipboardData(format);
    const std::size_t size = memory == nullptr ? 0 : GlobalSize(memory);
    if (size == 0 || size > limit) return std::nullopt;
    const auto* bytes = static_cast<const char*>(GlobalLock(memory));
    if (bytes == nullptr) return std::nullopt;
    const ScopeExit unlock([memory] { GlobalUnlock(memory); });
    return std::string(bytes, size);
}

Result<void> ClipboardLock::clear() {
    if (!EmptyClipboard()) return fail("EmptyClipboard failed: {}", system_error_text(GetLastError()));
    return {};
}

Result<void> put_on_clipboard(UINT format, std::string_view bytes) {
    Handle<void, GlobalFree> memory(GlobalAlloc(GMEM_MOVEABLE, bytes.size()));
    auto* destination = memory ? static_cast<char*>(GlobalLock(memory.get())) : nullptr;
    if (destination == nullptr) return system_failure();
    std::ranges::copy(bytes, destination);
    GlobalUnlock(memory.get());
    if (SetClipboardData(format, memory.get()) == nullptr) {
        return fail("SetClipboardData failed: {}", system_error_text(GetLastError()));
    }
    std::ignore = memory.release();  // The system's from now on.
    return {};
}

}  // namespace quenlix::platform
