#pragma once

#include <optional>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

#include "base/json_fwd.h"
#include "base/result.h"

// Use these and not Json::parse or Json::dump, which throw on bad input and are compiled anew in every caller.

namespace quenlix {

/// Refuses nesting beyond 128 levels. The error never quotes the text, which may hold secrets. `watch`, if given, sees
/// each event of the parse and decides, as in nlohmann's parser, what is kept.
Result<Json> parse_json(std::string_view text, const Json::parser_callback_t& watch = nullptr);

/// Malformed UTF-8 is written as U+FFFD.
std::string to_json_text(const Json& value);
std::string to_pretty_json_text(const Json& value);

/// The same value with every object's members in ascending byte order.
Json with_sorted_keys(const Json& value);

/// Null when `value` is no object or has no such member.
const Json* find_member(const Json& value, std::string_view name);

/// None unless `value` is an object whose member `name` is a string.
std::optional<std::string> string_member(const Json& value, std::string_view name);

/// The number that prints as the float does: 0.7f gives 0.7, not 0.699999988079071.
Json json_from_float(float value);

}  // namespace quenlix
