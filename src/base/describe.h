#pragma once

#include <array>
#include <optional>
#include <string_view>
#include <tuple>
#include <type_traits>

// A type that travels to the pages is described once, by a `describe` function beside it. Its JSON form and its
// TypeScript type both follow from that description:
//
//     constexpr auto describe(Type<Point>) { return record("Point", field("x", &Point::x), field("y", &Point::y)); }
//     constexpr auto describe(Type<Side>) { return enumeration<Side>("Side", {{Side::Left, "left"}, ...}); }

namespace quenlix {

template <typename T>
using Type = std::type_identity<T>;

template <typename Record, typename Value>
struct Field {
    std::string_view name;
    Value Record::*member;
};

template <typename... Fields>
struct RecordDescription {
    std::string_view name;
    std::tuple<Fields...> fields;
};

template <typename Enum>
struct Enumerator {
    Enum value;
    std::string_view name;
};

template <typename Enum, std::size_t count>
struct EnumDescription {
    std::string_view name;
    std::array<Enumerator<Enum>, count> enumerators;
};

/// For a type of another shape, such as a tagged union. It comes with its own `Json encode_custom(const T&)`.
struct CustomDescription {
    std::string_view name;
    std::string_view typescript;
};

template <typename Record, typename Value>
constexpr Field<Record, Value> field(std::string_view name, Value Record::*member) {
    return {name, member};
}

template <typename... Fields>
constexpr RecordDescription<Fields...> record(std::string_view name, Fields... fields) {
    return {name, {fields...}};
}

template <typename Enum, std::size_t count>
constexpr EnumDescription<Enum, count> enumeration(std::string_view name,
                                                   const Enumerator<Enum> (&enumerators)[count]) {
    return {name, std::to_array(enumerators)};
}

template <typename T>
concept DescribedRecord = requires {
    describe(Type<T>{}).fields;
};
template <typename T>
concept DescribedEnum = requires {
    describe(Type<T>{}).enumerators;
};
template <typename T>
concept DescribedCustom = requires {
    describe(Type<T>{}).typescript;
};

template <typename T>
inline constexpr auto kDescription = describe(Type<T>{});

/// Calls `visit(field)` for each field, in the order of the description.
template <DescribedRecord Record, typename Visitor>
constexpr void for_each_field(Visitor&& visit) {
    std::apply([&](const auto&... fields) { (visit(fields), ...); }, kDescription<Record>.fields);
}

template <DescribedEnum Enum>
constexpr std::string_view name_of(Enum value) {
    for (const auto& enumerator : kDescription<Enum>.enumerators) {
        if (enumerator.value == value) return enumerator.name;
    }
    return {};
}

template <DescribedEnum Enum>
constexpr std::optional<Enum> enum_named(std::string_view name) {
    for (const auto& enumerator : kDescription<Enum>.enumerators) {
        if (enumerator.name == name) return enumerator.value;
    }
    return std::nullopt;
}

}  // namespace quenlix
