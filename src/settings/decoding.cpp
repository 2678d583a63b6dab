/*
 * Turns JSON values into settings types, and failures into messages that say what was found and
 * what was expected. `read_record` takes an object by field name or an array by position, and
 * leaves each value to the reader of its field; the first error ends the reading. API keys have a
 * path of their own, whose messages leave the value out.
 */
#include "settings/decoding.h"

#include <algorithm>
#include <charconv>

#include <fmt/format.h>

#include "base/text.h"
#include "settings/logging.h"

namespace quenlix::decoding {
namespace {

// Fixed notation writes a whole number without a point, so 5.0 first gives `5` and then becomes
// `5.0`, which tells it from the integer 5. 0.18 stays as it is.
std::string decimal_text(double number) {
    char digits[512];  // The longest double takes 327 characters without an exponent.
    const std::string text(digits, std::to_chars(digits, std::end(digits), number, std::chars_format::fixed).ptr);
    return contains(text, ".") ? text : text + ".0";
}

std::string describe_value(const Json& value) {
    if (value.is_boolean()) return fmt::format("boolean `{}`", value.get<bool>());
    if (value.is_number_integer()) return fmt::format("integer `{}`", to_json_text(value));
    if (value.is_number_float()) return fmt::format("floating point `{}`", decimal_text(value.get<double>()));
    if (value.is_string()) return "string " + quote(value.get<std::string>());
    if (value.is_array()) return "sequence";
    return value.is_object() ? "map" : "null";
}

// Reports a wrong type without the value, since a misplaced text or number may itself be a key.
// Other kinds use the ordinary message, which prints no content of an array or object.
tl::unexpected<std::string> invalid_secret(const Json& found, std::string_view expected) {
    if (found.is_string()) return invalid_type(kRedactedSecret, expected);
    if (!found.is_number()) return invalid_type(found, expected);
    const std::string_view kind = found.is_number_float() ? "floating point" : "integer";
    return fail("invalid type: {} `{}`, expected {}", kind, kRedactedSecret, expected);
}

// Parsed numbers without a minus sign are held as unsigned, but a value built in code from a
// signed integer is not, so both forms are accepted.
bool is_natural_number(const Json& value) {
    return value.is_number_unsigned() || (value.is_number_integer() && value.get<std::int64_t>() >= 0);
}

tl::unexpected<std::string> unknown_variant(std::string_view name, std::vector<Enumerator<int>> enumerators) {
    // The name decides between enumerators that share a value, which keeps the message stable.
    std::ranges::sort(enumerators, {}, [](const auto& entry) { return std::pair(entry.value, entry.name); });
    std::vector<std::string> names;
    for (const auto& enumerator : enumerators) names.push_back(fmt::format("`{}`", enumerator.name));
    if (names.size() <= 2) return fail("unknown variant `{}`, expected {}", name, fmt::join(names, " or "));
    return fail("unknown variant `{}`, expected one of {}", name, fmt::join(names, ", "));
}

// Members without a matching field are skipped, so a store with unknown settings still loads.
// Missing required fields are looked for last, so a bad value is reported before a missing one.
Result<void> read_by_name(const Json& object, std::span<const FieldReader> fields) {
    const Members members = sorted_members(object);
    for (const auto& [name, member] : members) {
        const auto field = std::ranges::find(fields, name, &FieldReader::name);
        if (field != fields.end()) RETURN_IF_ERROR(field->read(*member));
    }
    for (const FieldReader& field : fields) {
        if (field.presence == Presence::Required && !members.contains(field.name)) {
            return fail("missing field `{}`", field.name);
        }
    }
    return {};
}

// For three fields, an array of two passes if the third is not required, and an array of four
// fails.
Result<void> read_by_position(const Json& array, std::string_view record_name, std::span<const FieldReader> fields) {
    for (std::size_t index = 0; index < fields.size(); ++index) {
        if (index < array.size()) {
            RETURN_IF_ERROR(fields[index].read(array[index]));
        } else if (fields[index].presence == Presence::Required) {
            return fail("invalid length {}, expected struct {} with {} elements", array.size(), record_name,
                        fields.size());
        }
    }
    if (array.size() > fields.size()) return fail("invalid length {}, expected fewer elements in array", array.size());
    return {};
}

}  // namespace

tl::unexpected<std::string> invalid_type(const Json& found, std::string_view expected) {
    return fail("invalid type: {}, expected {}", describe_value(found), expected);
}

tl::unexpected<std::string> invalid_value(const Json& found, std::string_view expected) {
    return fail("invalid value: {}, expected {}", describe_value(found), expected);
}

// The result points into `object`, which has to outlive it unchanged.
Members sorted_members(const Json& object) {
    Members members;
    for (const auto& [name, member] : object.get_ref<const Json::object_t&>()) members.emplace(name, &member);
    return members;
}

Result<std::uint64_t> read_unsigned(const Json& value, std::uint64_t maximum, std::string_view expected) {
    if (!value.is_number_integer()) return invalid_type(value, expected);
    // The sign is tested before the conversion, which would turn -1 into 18446744073709551615 and
    // hide the real fault of the value.
    if (!is_natural_number(value) || value.get<std::uint64_t>() > maximum) return invalid_value(value, expected);
    return value.get<std::uint64_t>();
}

Result<std::int64_t> read_signed(const Json& value) {
    if (!value.is_number_integer()) return invalid_type(value, "i64");
    // Only an unsigned value can be too large. 9223372036854775808 is one past the maximum and
    // would turn negative in the conversion below.
    if (value.is_number_unsigned() && !std::in_range<std::int64_t>(value.get<std::uint64_t>())) {
        return invalid_value(value, "i64");
    }
    return value.get<std::int64_t>();
}

Result<LogLevel> read_log_level(const Json& value) {
    if (value.is_string()) {
        const auto name = value.get<std::string>();
        if (const auto level = enum_named<LogLevel>(to_lower(name))) return *level;
        // Quotes the name as it was written and not in the lower case used for the search.
        return unknown_variant(name, numbered_enumerators<LogLevel>());
    }
    if (!is_natural_number(value)) return invalid_type(value, "a string or integer representing log level");
    const auto& levels = kDescription<LogLevel>.enumerators;
    const auto position = value.get<std::uint64_t>();
    // Positions count from 1, so 1 is the first enumerator of the description. Zero has to be
    // refused here, or the subtraction below would wrap around.
    if (position < 1 || position > levels.size()) return invalid_value(value, "1-5");
    return levels[position - 1].value;
}

// One entry that is not a string fails the whole map; an empty object gives an empty map.
Result<SecretMap> read_secrets(const Json& value) {
    if (!value.is_object()) return invalid_secret(value, "a map");
    SecretMap secrets;
    for (const auto& [name, member] : sorted_members(value)) {
        if (!member->is_string()) return invalid_secret(*member, "a string");
        secrets.emplace(name, member->get<std::string>());
    }
    return secrets;
}

// Accepts a name alone or as the single key of an object with a null value, so `"x"` and `{"x":
// null}` mean the same.
Result<int> read_enumerator(const Json& value, std::vector<Enumerator<int>> enumerators) {
    if (!value.is_string() && !value.is_object()) return invalid_type(value, "string or map");
    if (value.is_object() && value.size() != 1) return invalid_value(value, "map with a single key");

    const std::string name = value.is_object() ? value.begin().key() : value.get<std::string>();
    const auto match = std::ranges::find(enumerators, name, &Enumerator<int>::name);
    if (match == enumerators.end()) return unknown_variant(name, std::move(enumerators));
    // Checked after the name, so an unknown name is reported first, whatever value it carries.
    if (value.is_object() && !value.front().is_null()) return invalid_type(value.front(), "unit");
    return match->value;
}

Result<void> read_record(const Json& value, std::string_view record_name, std::span<const FieldReader> fields) {
    if (value.is_object()) return read_by_name(value, fields);
    if (value.is_array()) return read_by_position(value, record_name, fields);
    return invalid_type(value, fmt::format("struct {}", record_name));
}

}  // namespace quenlix::decoding
