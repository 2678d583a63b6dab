/*
 * Turns a C++ value into Json by choosing a branch from its type at compile time, recursing into
 * fields, optionals, maps and lists. The order of the branches matters, because some types fit
 * several.
 */
#pragma once

#include <concepts>
#include <optional>
#include <ranges>

#include "base/describe.h"
#include "base/json.h"

namespace quenlix {

// Having a `value_type` is not enough, since lists have one too; the type must be exactly the
// optional of it.
template <typename T>
concept OptionalValue = std::same_as<T, std::optional<typename T::value_type>>;
template <typename T>
concept TextKeyedMap = std::same_as<typename T::key_type, std::string> && requires {
    typename T::mapped_type;
};

/// The JSON form of a described type, a plain value, or an optional, list or map of such.
template <typename T>
Json encode_json(const T& value) {
    if constexpr (DescribedCustom<T>) {
        return encode_custom(value);
    } else if constexpr (DescribedEnum<T>) {
        return name_of(value);
    } else if constexpr (DescribedRecord<T>) {
        Json object = Json::object();
        for_each_field<T>([&](const auto& field) {
            Json member = encode_json(value.*field.member);
            // Tests the encoded member, so a non-finite float, which encodes as null, is left out
            // like an empty optional. With any other presence the null is written.
            if (member.is_null() && field.presence == Presence::OmittedWhenNone) return;
            object.emplace(field.name, std::move(member));
        });
        return object;
    } else if constexpr (std::same_as<T, float>) {
        // Must precede the arithmetic branch, which would widen 0.7f to 0.699999988079071.
        return json_from_float(value);
    } else if constexpr (std::same_as<T, Json> || std::is_arithmetic_v<T> || std::convertible_to<T, std::string_view>) {
        // Must precede the list branch, as a string is also a range and would become an array of
        // characters.
        return value;
    } else if constexpr (OptionalValue<T>) {
        return value ? encode_json(*value) : Json();
    } else if constexpr (TextKeyedMap<T>) {
        Json object = Json::object();
        for (const auto& [name, member] : value) object.emplace(name, encode_json(member));
        return object;
    } else {
        static_assert(std::ranges::range<T>, "The type needs a describe() function");
        Json array = Json::array();
        for (const auto& element : value) array.push_back(encode_json(element));
        return array;
    }
}

}  // namespace quenlix
