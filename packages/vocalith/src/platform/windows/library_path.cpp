/*
 * Finds the module that holds a static of this code, then asks for that module's file name.
 */
#include "platform/library_path.h"

#include <windows.h>

namespace vocalith {

std::filesystem::path library_path() {
    constexpr DWORD kLongestPath = 32768;
    // The module's reference count stays unchanged, so the handle must not be freed.
    constexpr DWORD kFlags = GET_MODULE_HANDLE_EX_FLAG_FROM_ADDRESS | GET_MODULE_HANDLE_EX_FLAG_UNCHANGED_REFCOUNT;
    static const wchar_t anchor = 0;
    HMODULE library = nullptr;
    if (!GetModuleHandleExW(kFlags, &anchor, &library)) return {};
    std::wstring path(kLongestPath, L'\0');
    // The call returns the length without the closing null, or 0 on failure, which leaves the path
    // empty.
    path.resize(GetModuleFileNameW(library, path.data(), kLongestPath));
    return path;
}

}  // namespace vocalith
