#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "base/distribution.h"
#include "settings/app_settings.h"

namespace quenlix {

/// The one provider whose address the user may change.
inline constexpr char kCustomProviderId[] = "custom";
/// Known from stored settings only; it works on no system that the program runs on.
inline constexpr char kAppleProviderId[] = "apple_intelligence";

/// The provider's entry in a map of models or keys; empty when it has none.
std::string entry_for(const std::map<std::string, std::string>& by_provider_id, const PostProcessProvider& provider);

std::vector<PostProcessProvider> default_post_process_providers(const Distribution& distribution);

/// Brings the providers, their keys and their models in line with the built-in list, keeping what the user chose.
/// Removes nothing. Returns whether it changed anything.
bool ensure_post_process_defaults(AppSettings& settings, const Distribution& distribution);

}  // namespace quenlix
