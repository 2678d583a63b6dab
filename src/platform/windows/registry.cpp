#include "platform/windows/registry.h"

#include <algorithm>

#include "base/platform/windows/wide_text.h"

namespace quenlix::platform {

std::optional<std::uint32_t> RegistryValue::read_number() const {
    DWORD type = REG_NONE;
    std::uint32_t number = 0;
    DWORD size = sizeof(number);
    if (RegGetValueW(root, key, name, RRF_RT_ANY, &type, &number, &size) != ERROR_SUCCESS) return std::nullopt;
    if (size != sizeof(number) || (type != REG_DWORD && type != REG_DWORD_BIG_ENDIAN)) return std::nullopt;
    return type == REG_DWORD ? number : _byteswap_ulong(number);
}

std::optional<std::string> RegistryValue::read_text() const {
    constexpr DWORD kFlags = RRF_RT_REG_SZ | RRF_RT_REG_EXPAND_SZ | RRF_RT_REG_MULTI_SZ | RRF_NOEXPAND;
    DWORD type = REG_NONE;
    DWORD size = 0;
    if (RegGetValueW(root, key, name, kFlags, &type, nullptr, &size) != ERROR_SUCCESS) return std::nullopt;
    std::wstring text(size / sizeof(wchar_t) + 1, L'\0');
    if (RegGetValueW(root, key, name, kFlags, &type, text.data(), &size) != ERROR_SUCCESS) return std::nullopt;

    text.erase(text.find_last_not_of(L'\0') + 1);
    if (type == REG_MULTI_SZ) std::ranges::replace(text, L'\0', L'\n');
    return from_wide(text);
}

Result<void> RegistryValue::write_text(std::string_view text) const {
    const std::wstring wide = to_wide(text);
    const auto size = static_cast<DWORD>((wide.size() + 1) * sizeof(wchar_t));
    const LSTATUS status = RegSetKeyValueW(root, key, name, REG_SZ, wide.c_str(), size);
    if (status != ERROR_SUCCESS) return system_failure(status);
    return {};
}

Result<void> RegistryValue::remove() const {
    const LSTATUS status = RegDeleteKeyValueW(root, key, name);
    if (status != ERROR_SUCCESS && status != ERROR_FILE_NOT_FOUND) return system_failure(status);
    return {};
}

}  // namespace quenlix::platform
