/*
 * Converts in one call, into a buffer of the largest size the result can need, cut afterwards to
 * the returned length.
 */
#include "base/platform/windows/wide_text.h"

#include <windows.h>

namespace quenlix {

std::wstring to_wide(std::string_view text) {
    const int size = static_cast<int>(text.size());
    std::wstring wide(text.size(), L'\0');
    wide.resize(MultiByteToWideChar(CP_UTF8, 0, text.data(), size, wide.data(), size));
    return wide;
}

std::string from_wide(std::wstring_view text) {
    const int size = static_cast<int>(text.size());
    // A UTF-16 unit needs at most three bytes of UTF-8, and a surrogate pair four for both units.
    std::string narrow(text.size() * 3, '\0');
    narrow.resize(WideCharToMultiByte(CP_UTF8, 0, text.data(), size, narrow.data(), size * 3, nullptr, nullptr));
    return narrow;
}

}  // namespace quenlix
