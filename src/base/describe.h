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
//
// `documented(description, text)` adds a comment to the TypeScript. An enumerator that repeats a value is an alias:
// it is read, but never written or shown to the pages.

namespace quenlix {

template <typename T>
using Type = std::type_identity<T>;

enum class Presence {
    Required,
    Defaulted,        ///< Always written, but may be absent on reading.
    OmittedWhenNone,  ///< An optional value that is left out in place of null.
};

template <typename Record, typename Value>
struct Field {
    std::string_view name;
    Value Record::*member;
    Presence presence;
    std::string_view doc = {};
};

template <typename... Fields>
struct RecordDescription {
    std::string_view name;
    std::tuple<Fields...> fields;
    std::string_view doc = {};
};

template <typename Enum>
struct Enumerator {
    Enum value;
    std::string_view name;
    std::string_view doc = {};
};

template <typename Enum, std::size_t count>
struct EnumDescription {
    std::string_view name;
    std::array<Enumerator<Enum>, count> enumerators;
    std::string_view doc = {};
};

/// For a type of another shape, such as a tagged union. It comes with its own `Json encode_custom(const T&)`.
struct CustomDescription {
    std::string_view name;
    std::string_view typescript;
    std::string_view doc = {};
};

template <typename Record, typename Value>
constexpr Field<Record, Value> field(std::string_view name, Value Record::*member,
                                     Presence presence = Presence::Required) {
    return {name, member, presence};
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

/// The same record, with every field free to be absent on reading.
template <typename... Fields>
constexpr RecordDescription<Fields...> all_defaulted(RecordDescription<Fields...> description) {
    std::apply([](auto&... fields) { ((fields.presence = Presence::Defaulted), ...); }, description.fields);
    return description;
}

template <typename Description>
constexpr Description documented(Description description, std::string_view doc) {
    description.doc = doc;
    return description;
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
