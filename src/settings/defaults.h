#pragma once

#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "base/distribution.h"
#include "settings/app_settings.h"

namespace quenlix {

/// The record of a fresh installation. The distribution names the hosted provider.
AppSettings get_default_settings(const Distribution& distribution);

std::map<std::string, ShortcutBinding> default_bindings();
/// Simplified or Traditional for a Chinese or Cantonese language tag, none for any other.
std::optional<ChineseScript> default_chinese_script_for_locale(std::string_view locale);

}  // namespace quenlix
