#pragma once

#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "base/json_encode.h"

namespace quenlix {

/// Spells C++ types in TypeScript, and collects the declarations of the named ones that it meets.
class TypeCatalog {
public:
    template <typename T>
    std::string spell();

    /// One `export type` for each named type, in the order of the names.
    std::string declarations() const;

private:
    struct Literal {
        std::string_view name;
        std::string_view doc;
    };

    struct Member {
        std::string_view name;
        Presence presence;
        std::string type;
        std::string_view doc;
    };

    template <typename T>
    std::string definition();

    static std::string record_of(const std::vector<Member>& members);
    static std::string union_of(const std::vector<Literal>& literals);
    static std::string list_of(const std::string& element);

    /// Returns false for a name that is declared, or being declared: a type may contain itself.
    bool begin_declaration(std::string_view name);
    void finish_declaration(std::string_view name, std::string_view doc, const std::string& definition);

    std::map<std::string_view, std::string> declarations_;
};

/// A documentation comment on lines of its own, or nothing for an empty text.
std::string doc_comment(std::string_view doc, std::string_view indent);

template <typename T>
std::string TypeCatalog::spell() {
    if constexpr (std::is_void_v<T>) {
        return "null";
    } else if constexpr (DescribedRecord<T> || DescribedEnum<T> || DescribedCustom<T>) {
        const std::string_view name = kDescription<T>.name;
        if (begin_declaration(name)) finish_declaration(name, kDescription<T>.doc, definition<T>());
        return std::string(name);
    } else if constexpr (std::same_as<T, bool>) {
        return "boolean";
    } else if constexpr (std::is_arithmetic_v<T>) {
        return "number";
    } else if constexpr (std::convertible_to<T, std::string_view>) {
        return "string";
    } else if constexpr (OptionalValue<T>) {
        return spell<typename T::value_type>() + " | null";
    } else if constexpr (TextKeyedMap<T>) {
        return "Partial<Record<string, " + spell<typename T::mapped_type>() + ">>";
    } else {
        static_assert(std::ranges::range<T>, "The type needs a describe() function");
        return list_of(spell<std::ranges::range_value_t<T>>());
    }
}

template <typename T>
std::string TypeCatalog::definition() {
    if constexpr (DescribedRecord<T>) {
        std::vector<Member> members;
        for_each_field<T>([&]<typename Value>(const Field<T, Value>& field) {
            members.push_back({field.name, field.presence, spell<Value>(), field.doc});
        });
        return record_of(members);
    } else if constexpr (DescribedEnum<T>) {
        std::vector<Literal> written;
        for (const auto& [value, name, doc] : kDescription<T>.enumerators) {
            if (name == name_of(value)) written.push_back({name, doc});
        }
        return union_of(written);
    } else {
        return std::string(kDescription<T>.typescript);
    }
}

}  // namespace quenlix
