#include "settings/settings_json.h"

#include <algorithm>
#include <cmath>

#include "settings/decoding.h"
#include "settings/defaults.h"
#include "settings/logging.h"

namespace quenlix {
namespace {

using decoding::FieldReader;

struct AnyValue {
    template <typename T>
    operator T() const;
};

template <std::size_t... index>
constexpr bool has_members(std::index_sequence<index...>) {
    return requires {
        AppSettings{(void(index), AnyValue())...};
    };
}

constexpr std::size_t kKeyCount = std::tuple_size_v<decltype(kDescription<AppSettings>.fields)>;
static_assert(has_members(std::make_index_sequence<kKeyCount>()) &&
                  !has_members(std::make_index_sequence<kKeyCount + 1>()),
              "A member of AppSettings is missing from its description, and would never be stored");

/// Earlier releases stored a device's index, which means nothing in another process.
Result<std::optional<std::string>> decode_gpu_device(const Json& value) {
    if (value.is_null() || value.is_number()) return std::optional<std::string>();
    if (value.is_string()) return value.get<std::string>();
    return fail("vocalith GPU device must be a string, integer, or null");
}

std::vector<FieldReader> readers_into(AppSettings& settings) {
    auto readers = decoding::field_readers(settings);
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
    AppSettings settings = get_default_settings(distribution);
    settings.bindings.clear();
    settings.post_process_selected_prompt_id.reset();
    settings.chinese_script = ChineseScript::AsTranscribed;
    return settings;
}

Json exact_fraction(double number) {
    return std::isfinite(number) ? Json(number) : Json();
}

}  // namespace

template Json encode_json(const AppSettings& value);

Json settings_to_value(const AppSettings& settings) {
    Json value = encode_json(settings);
    for_each_field<AppSettings>([&]<typename Value>(const Field<AppSettings, Value>& field) {
        if constexpr (std::floating_point<Value>) value[field.name] = exact_fraction(settings.*field.member);
    });
    return with_sorted_keys(value);
}

Result<AppSettings> settings_from_value(const Json& value, const Distribution& distribution) {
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
    for (const auto& [key, member] : decoding::sorted_members(value)) {
        const auto reader = std::ranges::find(readers, key, &FieldReader::name);
        if (reader != readers.end() && !reader->read(*member)) {
            kSettingsLog.warn("Dropping invalid settings field '{}', keeping its default", key);
        }
    }
    return settings;
}

}  // namespace quenlix
