#include "platform/windows/webview2/callback.h"

namespace quenlix::platform::webview2 {

Result<void> dispatch_until(const std::function<bool()>& condition) {
    // A first start on a slow disk, just after login, can take most of a minute.
    constexpr ULONGLONG kPatienceMilliseconds = 120'000;
    constexpr DWORD kStepMilliseconds = 100;
    const ULONGLONG deadline = GetTickCount64() + kPatienceMilliseconds;
    while (!condition()) {
        if (GetTickCount64() > deadline) return fail("WebView2 does not answer");
        if (MSG message; PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) {
            TranslateMessage(&message);
            DispatchMessageW(&message);
        } else if (!condition()) {
            MsgWaitForMultipleObjectsEx(0, nullptr, kStepMilliseconds, QS_ALLINPUT, MWMO_INPUTAVAILABLE);
        }
    }
    return {};
}

}  // namespace quenlix::platform::webview2
