#pragma once

#include <string>

#include <windows.h>

#include "base/handle.h"
#include "base/result.h"

namespace quenlix::platform {

/// Owns a handle whose absence is null, which is not so for those of CreateFile.
using KernelHandle = Handle<void, CloseHandle>;

/// The system's words for a Win32 error code or an HRESULT, followed by the number. Some libraries have
/// codes, and words, of their own.
std::string system_error_text(DWORD code, HMODULE library = nullptr);

inline auto system_failure(DWORD code = GetLastError()) {
    return fail_with(system_error_text(code));
}

inline Result<void> to_result(HRESULT status) {
    if (FAILED(status)) return system_failure(status);
    return {};
}

/// For as long as it lives, the thread can use COM: as a single-threaded apartment, unless it already is another kind.
class ComApartment {
public:
    ComApartment();
    ComApartment(const ComApartment&) = delete;
    ComApartment& operator=(const ComApartment&) = delete;
    ~ComApartment();

private:
    HRESULT status_;
};

}  // namespace quenlix::platform
