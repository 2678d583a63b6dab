#pragma once

#include "base/distribution.h"
#include "base/json_encode.h"
#include "base/result.h"
#include "settings/app_settings.h"

namespace quenlix {

/// The form in which commands answer the record, in declaration order. Compiled once, for all its users.
extern template Json encode_json(const AppSettings& value);

/// The stored form: members in byte order and fractions exact. The API keys are still plain.
Json settings_to_value(const AppSettings& settings);

/// Forgives what is absent or unknown, and nothing that is present and wrong.
Result<AppSettings> settings_from_value(const Json& value, const Distribution& distribution);

/// The default record, with every member of `value` that decodes; of a list or map, every element that decodes.
/// Warns of each one that does not.
AppSettings salvage_settings(const Json& value, const Distribution& distribution);

}  // namespace quenlix
