#include "platform/system_info.h"

#include <shlobj.h>

#include "base/handle.h"
#include "base/platform/windows/wide_text.h"
#include "base/text.h"
#include "platform/windows/registry.h"
#include "platform/windows/win32.h"

namespace quenlix::platform {
namespace {

constexpr DWORD kLongestPath = 32768;

Result<fs::path> known_folder(const KNOWNFOLDERID& id) {
    wchar_t* text = nullptr;
    const HRESULT status = SHGetKnownFolderPath(id, KF_FLAG_DEFAULT, nullptr, &text);
    const Handle<wchar_t, CoTaskMemFree> folder(text);
    if (FAILED(status)) return system_failure(status);
    return fs::path(folder.get());
}

PermissionAccess read_consent_value(HKEY root, const std::wstring& subkey) {
    const std::string text = to_ascii_lower(RegistryValue{root, subkey.c_str(), L"Value"}.read_text().value_or(""));
    if (text == "allow") return PermissionAccess::Allowed;
    return text == "deny" ? PermissionAccess::Denied : PermissionAccess::Unknown;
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
    if (length == 0) return system_failure();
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

std::optional<MicrophoneConsent> read_microphone_consent() {
    const std::wstring key =
        LR"(Software\Microsoft\Windows\CurrentVersion\CapabilityAccessManager\ConsentStore\microphone)";
    return MicrophoneConsent{
        .machine = read_consent_value(HKEY_LOCAL_MACHINE, key),
        .user = read_consent_value(HKEY_CURRENT_USER, key),
        .desktop_programs = read_consent_value(HKEY_CURRENT_USER, key + LR"(\NonPackaged)"),
    };
}

}  // namespace quenlix::platform
