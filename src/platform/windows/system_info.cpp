#include "platform/system_info.h"

#include <system_error>

#include <shlobj.h>
#include <windows.h>

#include "base/handle.h"
#include "base/platform/windows/wide_text.h"

namespace quenlix::platform {
namespace {

constexpr DWORD kLongestPath = 32768;

Result<fs::path> known_folder(const KNOWNFOLDERID& id) {
    wchar_t* text = nullptr;
    const HRESULT status = SHGetKnownFolderPath(id, KF_FLAG_DEFAULT, nullptr, &text);
    const Handle<wchar_t, CoTaskMemFree> folder(text);
    if (FAILED(status)) return fail_with(std::system_category().message(status));
    return fs::path(folder.get());
}

}  // namespace

std::string_view platform_name() {
    return "windows";
}

std::optional<std::string> system_locale() {
    wchar_t name[LOCALE_NAME_MAX_LENGTH];
    if (LCIDToLocaleName(GetUserDefaultUILanguage(), name, LOCALE_NAME_MAX_LENGTH, 0) == 0) return std::nullopt;
    return from_wide(name);
}

Result<fs::path> executable_path() {
    std::wstring path(kLongestPath, L'\0');
    const DWORD length = GetModuleFileNameW(nullptr, path.data(), kLongestPath);
    if (length == 0) return fail_with(std::system_category().message(static_cast<int>(GetLastError())));
    return fs::path(path.substr(0, length));
}

Result<fs::path> home_folder() {
    return known_folder(FOLDERID_Profile);
}

Result<fs::path> roaming_data_folder() {
    return known_folder(FOLDERID_RoamingAppData);
}

Result<fs::path> local_data_folder() {
    return known_folder(FOLDERID_LocalAppData);
}

bool is_emulated_on_arm64() {
    // Looked up by name, since early versions of Windows 10 lack it.
    using Query = BOOL(WINAPI*)(HANDLE process, USHORT * process_machine, USHORT * native_machine);
    const HMODULE kernel = GetModuleHandleW(L"kernel32.dll");
    const FARPROC address = kernel ? GetProcAddress(kernel, "IsWow64Process2") : nullptr;
    const auto query = reinterpret_cast<Query>(reinterpret_cast<void*>(address));
    USHORT process_machine = 0;
    USHORT native_machine = 0;
    return query && query(GetCurrentProcess(), &process_machine, &native_machine) &&
           native_machine == IMAGE_FILE_MACHINE_ARM64;
}

}  // namespace quenlix::platform
