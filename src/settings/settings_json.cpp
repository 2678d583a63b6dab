/*
 * Turns an AppSettings record into its stored JSON and back, by walking the field description
 * instead of naming the members one by one. There are two ways to read, and they share the same
 * readers: settings_from_value returns an error for a wrong member, while salvage_settings drops
 * the wrong parts and keeps the rest. Readers write straight into the record they were made for,
 * so that record must outlive them.
 */
#include "settings/settings_json.h"

#include <algorithm>
#include <cmath>
#include <map>

#include "settings/decoding.h"
#include "settings/defaults.h"
#include "settings/logging.h"

namespace quenlix {
namespace {

using decoding::FieldReader;

// Converts to whatever type a member has. The operator needs no body, since it is named only
// inside a requires expression, which is never evaluated.
struct AnyValue {
    template <typename T>
    operator T() const;
};

// True when AppSettings can be brace-initialised with as many values as there are indices. An
// aggregate accepts fewer values than it has members, but not more.
template <std::size_t... index>
constexpr bool has_members(std::index_sequence<index...>) {
    return requires {
        AppSettings{(void(index), AnyValue())...};
    };
}

constexpr std::size_t kKeyCount = std::tuple_size_v<decltype(kDescription<AppSettings>.fields)>;
// Both halves are needed to pin the count. With 4 members and 3 described fields, the first test
// passes, but 4 values are accepted too, so the second one stops the build.
static_assert(has_members(std::make_index_sequence<kKeyCount>()) &&
                  !has_members(std::make_index_sequence<kKeyCount + 1>()),
              "A member of AppSettings is missing from its description, and would never be stored");

/// Earlier releases stored a device's index, which means nothing in another process.
Result<std::optional<std::string>> decode_gpu_device(const Json& value) {
    // An old index gives an empty choice instead of an error, so a record that holds one still
    // loads in settings_from_value.
    if (value.is_null() || value.is_number()) return std::optional<std::string>();
    if (value.is_string()) return value.get<std::string>();
    return fail("vocalith GPU device must be a string, integer, or null");
}

std::vector<FieldReader> readers_into(AppSettings& settings) {
    auto readers = decoding::field_readers(settings);
    // Returns a reference into `readers`, so the vector must not grow while the overrides are set.
    // The lookup takes for granted that the key is found: a key renamed in the description has to
    // be renamed here too.
    const auto reader_of = [&](std::string_view key) -> auto& {
        return std::ranges::find(readers, key, &FieldReader::name)->read;
    };
    reader_of("history_limit") = [&settings](const Json& value) {
        return decoding::assign(settings.history_limit, decoding::read_unsigned(value, SIZE_MAX, "usize"));
    };
    reader_of("vocalith_gpu_device") = [&settings](const Json& value) {
        return decoding::assign(settings.vocalith_gpu_device, decode_gpu_device(value));
    };
    return readers;
}

/// What a key takes when a stored record lacks it. Three choices are made for fresh installations only.
AppSettings absent_values(const Distribution& distribution) {
    // Serves settings_from_value only; salvage_settings starts from the full defaults.
    AppSettings settings = get_default_settings(distribution);
    settings.bindings.clear();
    settings.post_process_selected_prompt_id.reset();
    settings.chinese_script = ChineseScript::AsTranscribed;
    return settings;
}

// JSON has no NaN or infinity, so these become null. A float is widened to double on the way in:
// 0.1f is kept as 0.10000000149011612.
Json exact_fraction(double number) {
    return std::isfinite(number) ? Json(number) : Json();
}

/// The JSON form of a key whose elements are decoded one by one, so that a bad one need not cost the others.
enum class Elements { None, InArray, InObject };

template <typename Value>
constexpr Elements elements_of() {
    // An optional list counts as a list: std::optional<std::vector<int>> gives InArray.
    if constexpr (OptionalValue<Value>) {
        return elements_of<typename Value::value_type>();
    } else if constexpr (TextKeyedMap<Value>) {
        // Must be tested before the range case, because a map is a range as well. A string is one
        // too, and is ruled out below so that it is not taken apart into characters.
        return Elements::InObject;
    } else if constexpr (std::ranges::range<Value> && !std::same_as<Value, std::string>) {
        return Elements::InArray;
    } else {
        return Elements::None;
    }
}

Elements elements_of(std::string_view key) {
    // Built on the first call and then shared. `at` throws for an unknown key, so callers ask only
    // about keys that have a reader.
    static const auto kElements = [] {
        std::map<std::string_view, Elements> elements;
        for_each_field<AppSettings>([&]<typename Value>(const Field<AppSettings, Value>& field) {
            elements.emplace(field.name, elements_of<Value>());
        });
        return elements;
    }();
    return kElements.at(key);
}

/// `value` without the elements that do not decode on their own, each of which is named in a warning.
Json readable_elements(std::string_view key, const Json& value, const FieldReader& trial) {
    Json kept = value.is_array() ? Json::array() : Json::object();
    if (value.is_array()) {
        for (std::size_t index = 0; index < value.size(); ++index) {
            // The element is wrapped in a list of its own, so that the field's ordinary reader can
            // judge it. If 5 does not decode in ["a", 5, "b"], the result is ["a", "b"] and the
            // warning speaks of element 2.
            if (trial.read(Json::array({value[index]}))) {
                kept.push_back(value[index]);
            } else {
                kSettingsLog.warn("Dropping invalid element {} of settings field '{}', keeping the others", index + 1,
                                  key);
            }
        }
        return kept;
    }
    for (const auto& [name, element] : decoding::sorted_members(value)) {
        Json single = Json::object();
        single[std::string(name)] = *element;
        if (trial.read(single)) {
            kept[std::string(name)] = *element;
        } else {
            kSettingsLog.warn("Dropping invalid entry '{}' of settings field '{}', keeping the others", name, key);
        }
    }
    return kept;
}

}  // namespace

// The one instantiation that the `extern template` in the header promises; without it, users of
// encode_json would not link.
template Json encode_json(const AppSettings& value);

Json settings_to_value(const AppSettings& settings) {
    Json value = encode_json(settings);
    for_each_field<AppSettings>([&]<typename Value>(const Field<AppSettings, Value>& field) {
        // Overwrites what encode_json wrote for the key. An optional fraction is not a
        // floating-point type itself, and stays as encoded.
        if constexpr (std::floating_point<Value>) value[field.name] = exact_fraction(settings.*field.member);
    });
    return with_sorted_keys(value);
}

Result<AppSettings> settings_from_value(const Json& value, const Distribution& distribution) {
    // Members that `value` lacks keep what is set here, as no reader runs for them.
    AppSettings settings = absent_values(distribution);
    RETURN_IF_ERROR(decoding::read_record(value, kDescription<AppSettings>.name, readers_into(settings)));
    return settings;
}

AppSettings salvage_settings(const Json& value, const Distribution& distribution) {
    AppSettings settings = get_default_settings(distribution);
    if (!value.is_object()) {
        kSettingsLog.warn("Stored settings are not a JSON object; falling back to defaults");
        return settings;
    }
    const auto readers = readers_into(settings);
    // Trials decode into this second record, so that testing single elements never touches the one
    // that is returned.
    AppSettings scratch = settings;
    const auto trial_readers = readers_into(scratch);
    for (const auto& [key, member] : decoding::sorted_members(value)) {
        const auto reader = std::ranges::find(readers, key, &FieldReader::name);
        // Unknown keys are passed over without a warning. A member that decodes whole needs no
        // closer look.
        if (reader == readers.end() || reader->read(*member)) continue;
        const Elements elements = elements_of(key);
        // The stored form must fit the field: an object where a list belongs is dropped whole.
        // This also lets readable_elements treat whatever is not an array as an object.
        if ((elements == Elements::InArray && member->is_array()) ||
            (elements == Elements::InObject && member->is_object())) {
            const auto trial = std::ranges::find(trial_readers, key, &FieldReader::name);
            // What is left is read as a whole once more, and may still be refused; then the field
            // is dropped like any other.
            if (reader->read(readable_elements(key, *member, *trial))) continue;
        }
        kSettingsLog.warn("Dropping invalid settings field '{}', keeping its default", key);
    }
    return settings;
}

}  // namespace quenlix
