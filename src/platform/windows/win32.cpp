/*
 * Turns system error codes into readable text and ties COM's start and end on a thread to an
 * object's lifetime.
 */
#include "platform/windows/win32.h"

#include <objbase.h>

#include "base/platform/windows/wide_text.h"
#include "base/text.h"

namespace quenlix::platform {

std::string system_error_text(DWORD code, HMODULE library) {
    wchar_t buffer[512];
    constexpr DWORD kFlags = FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS | FORMAT_MESSAGE_MAX_WIDTH_MASK;
    const DWORD flags = library == nullptr ? kFlags : kFlags | FORMAT_MESSAGE_FROM_HMODULE;
    const DWORD length = FormatMessageW(flags, library, code, 0, buffer, ARRAYSIZE(buffer), nullptr);
    const std::string words = length == 0 ? "Unknown error" : from_wide({buffer, length});
    // A failed HRESULT is shown in hexadecimal, any other code in decimal: 5 ends in "(os error
    // 5)".
    if (FAILED(code)) return fmt::format("{} (0x{:08X})", trim(words), code);
    return fmt::format("{} (os error {})", trim(words), code);
}

ComApartment::ComApartment() : status_(CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED | COINIT_DISABLE_OLE1DDE)) {}

ComApartment::~ComApartment() {
    // Only a successful start, including a repeated one, may be balanced.
    if (SUCCEEDED(status_)) CoUninitialize();
}

}  // namespace quenlix::platform
