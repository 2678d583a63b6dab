#include "platform/windows/system_theme.h"

#include "platform/windows/registry.h"

namespace quenlix::platform {
namespace {

std::optional<bool> read_switch(const wchar_t* name) {
    constexpr const wchar_t* kKey = LR"(Software\Microsoft\Windows\CurrentVersion\Themes\Personalize)";
    const auto number = RegistryValue{HKEY_CURRENT_USER, kKey, name}.read_number();
    if (!number) return std::nullopt;
    return *number == 1;
}

}  // namespace

SystemTheme SystemTheme::read() {
    return {read_switch(L"AppsUseLightTheme").value_or(true), read_switch(L"SystemUsesLightTheme")};
}

}  // namespace quenlix::platform
