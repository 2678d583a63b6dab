#pragma once

#include <string_view>
#include <type_traits>

#include "base/log.h"
#include "commands/command_context.h"

namespace quenlix {

template <auto key>
using SettingValue = std::remove_cvref_t<decltype(AppSettings().*key)>;

/// The whole handler of a command that only stores its argument: `store_setting<&AppSettings::auto_submit>`.
template <auto key>
Result<void> store_setting(const CommandContext& context, SettingValue<key> value) {
    context.settings().set(key, std::move(value));
    return {};
}

/// For the commands that take a value's name as plain text and forgive an unknown one, with a warning.
template <DescribedEnum Enum>
Enum named_or(std::string_view name, Enum fallback, std::string_view what) {
    if (const auto value = enum_named<Enum>(name)) return *value;
    Logger("quenlix_lib::shortcut").warn("Invalid {} '{}', defaulting to {}", what, name, name_of(fallback));
    return fallback;
}

}  // namespace quenlix
