#pragma once

#include <concepts>
#include <cstdint>
#include <functional>
#include <limits>
#include <map>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "base/json_encode.h"
#include "base/result.h"
#include "settings/app_settings.h"

// The strict reading of JSON values, for the stored settings and for the arguments of commands alike. The first
// failure ends a decoding; its text says what was found and what was expected, but not where.

namespace quenlix {

template <typename T>
Result<T> decode_json(const Json& value);

namespace decoding {

tl::unexpected<std::string> invalid_type(const Json& found, std::string_view expected);
tl::unexpected<std::string> invalid_value(const Json& found, std::string_view expected);

using Members = std::map<std::string_view, const Json*>;

/// An object's members in ascending byte order, so that the failure reported does not depend on the writer.
Members sorted_members(const Json& object);

Result<std::uint64_t> read_unsigned(const Json& value, std::uint64_t maximum, std::string_view expected);
Result<std::int64_t> read_signed(const Json& value);
Result<LogLevel> read_log_level(const Json& value);

/// No error text quotes a value.
Result<SecretMap> read_secrets(const Json& value);

/// The underlying value of an enumerator, given as its name or as an object of that name and null.
Result<int> read_enumerator(const Json& value, std::vector<Enumerator<int>> enumerators);

struct FieldReader {
    std::string_view name;
    Presence presence;
    /// Stores the decoded value in its field, which a failure leaves as it was.
    std::function<Result<void>(const Json&)> read;
};

/// Reads an object by name, skipping unknown members, or an array by position.
Result<void> read_record(const Json& value, std::string_view record_name, std::span<const FieldReader> fields);

template <typename T>
Result<void> assign(T& target, Result<T> decoded) {
    ASSIGN_OR_RETURN(target, std::move(decoded));
    return {};
}

template <typename T>
std::function<Result<void>(const Json&)> reader_into(T& target) {
    return [&target](const Json& value) { return assign(target, decode_json<T>(value)); };
}

template <DescribedRecord Record>
std::vector<FieldReader> field_readers(Record& target) {
    std::vector<FieldReader> readers;
    for_each_field<Record>([&](const auto& field) {
        readers.push_back({field.name, field.presence, reader_into(target.*field.member)});
    });
    return readers;
}

template <DescribedEnum Enum>
std::vector<Enumerator<int>> numbered_enumerators() {
    std::vector<Enumerator<int>> numbered;
    for (const auto& enumerator : kDescription<Enum>.enumerators) {
        numbered.push_back({static_cast<int>(enumerator.value), enumerator.name});
    }
    return numbered;
}

}  // namespace decoding

template <typename T>
Result<T> decode_json(const Json& value) {
    using namespace decoding;
    if constexpr (std::same_as<T, bool>) {
        if (!value.is_boolean()) return invalid_type(value, "a boolean");
        return value.get<bool>();
    } else if constexpr (std::same_as<T, std::string>) {
        if (!value.is_string()) return invalid_type(value, "a string");
        return value.get<std::string>();
    } else if constexpr (std::same_as<T, std::int64_t>) {
        return read_signed(value);
    } else if constexpr (std::unsigned_integral<T>) {
        using Limits = std::numeric_limits<T>;
        ASSIGN_OR_RETURN(const auto number, read_unsigned(value, Limits::max(), fmt::format("u{}", Limits::digits)));
        return static_cast<T>(number);
    } else if constexpr (std::floating_point<T>) {
        if (!value.is_number()) return invalid_type(value, std::same_as<T, float> ? "f32" : "f64");
        return value.get<T>();
    } else if constexpr (std::same_as<T, LogLevel>) {
        return read_log_level(value);
    } else if constexpr (std::same_as<T, SecretMap>) {
        return read_secrets(value);
    } else if constexpr (DescribedEnum<T>) {
        ASSIGN_OR_RETURN(const int number, read_enumerator(value, numbered_enumerators<T>()));
        return static_cast<T>(number);
    } else if constexpr (DescribedRecord<T>) {
        T decoded{};
        RETURN_IF_ERROR(read_record(value, kDescription<T>.name, field_readers(decoded)));
        return decoded;
    } else if constexpr (OptionalValue<T>) {
        if (value.is_null()) return T();
        ASSIGN_OR_RETURN(T present, decode_json<typename T::value_type>(value));
        return present;
    } else if constexpr (TextKeyedMap<T>) {
        if (!value.is_object()) return invalid_type(value, "a map");
        T map;
        for (const auto& [name, member] : sorted_members(value)) {
            ASSIGN_OR_RETURN(map[std::string(name)], decode_json<typename T::mapped_type>(*member));
        }
        return map;
    } else {
        static_assert(std::ranges::range<T>, "The type cannot be decoded");
        if (!value.is_array()) return invalid_type(value, "a sequence");
        T list;
        for (const Json& element : value) {
            ASSIGN_OR_RETURN(list.emplace_back(), decode_json<typename T::value_type>(element));
        }
        return list;
    }
}

}  // namespace quenlix
