#pragma once

#include <type_traits>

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

}  // namespace quenlix
