/*
 * Turns the text of a model catalog into a Catalog. Catalog::parse first builds the JSON document,
 * refusing repeated keys on the way, and then read_entry and read_quant_file turn its objects into
 * records through the small field helpers. A failed check throws, which gives up the whole parse,
 * so a caller gets either every model or an error. Fields that are not asked for by name are
 * ignored.
 */
#include <concepts>
#include <set>
#include <stdexcept>

#include "base/json.h"
#include "catalog/catalog.h"

// The JSON library reports a wrong type by an exception. So do the checks here, and Catalog::parse catches both.

namespace quenlix {
namespace {

// Dividing by this turns a score of 85 into 0.85.
constexpr float kFullScore = 100;

/// The library would let the later of two equal keys win.
Json parse_refusing_duplicate_keys(std::string_view text) {
    // One set of keys for each object still open, the innermost last. In {"a": {"a": 1}} the inner
    // key meets a fresh set and passes, while {"a": 1, "a": 2} throws.
    std::vector<std::set<std::string>> open_objects;
    return Json::parse(text, [&](int, Json::parse_event_t event, const Json& parsed) {
        if (event == Json::parse_event_t::object_start) open_objects.emplace_back();
        if (event == Json::parse_event_t::object_end) open_objects.pop_back();
        // A key event comes after its object's start event, so back() has a set to test.
        if (event == Json::parse_event_t::key && !open_objects.back().insert(parsed.get<std::string>()).second) {
            throw std::invalid_argument(fmt::format("duplicate field `{}`", parsed.get<std::string>()));
        }
        // False would make the library drop the value from the document.
        return true;
    });
}

/// The library would convert between any two kinds of number, and from booleans.
template <typename T>
bool fits(const Json& value) {
    if constexpr (std::same_as<T, float>) {
        // A whole number is accepted too, so a score may be written 85 or 85.5.
        return value.is_number();
    } else if constexpr (std::unsigned_integral<T> && !std::same_as<T, bool>) {
        // The range is tested at 64 bits, before get<T>() narrows: for a 32-bit T, 4294967296 is
        // refused instead of wrapping to 0. Negative numbers and 3.0 fail the first test.
        return value.is_number_unsigned() && value.get<std::uint64_t>() <= std::numeric_limits<T>::max();
    } else {
        // For the other types used here, the library's own get throws on a wrong type.
        return true;
    }
}

// The reference points into the object, so it must not outlive the document.
const Json& member(const Json& object, std::string_view name) {
    const Json* value = find_member(object, name);
    if (value == nullptr) throw std::invalid_argument(fmt::format("missing field `{}`", name));
    return *value;
}

template <typename T>
T required(const Json& object, std::string_view name) {
    const Json& value = member(object, name);
    if (!fits<T>(value)) throw std::invalid_argument(fmt::format("invalid value for field `{}`", name));
    return value.get<T>();
}

// Absence alone gives the default. A null that is present goes on to required and is refused
// there.
template <typename T>
T defaulted(const Json& object, std::string_view name) {
    return find_member(object, name) != nullptr ? required<T>(object, name) : T{};
}

// Unlike defaulted, takes an explicit null as absence. Any other value must still fit the type.
template <typename T>
std::optional<T> nullable(const Json& object, std::string_view name) {
    const Json* value = find_member(object, name);
    if (value == nullptr || value->is_null()) return std::nullopt;
    return required<T>(object, name);
}

template <typename T>
std::vector<T> list_of(const Json& object, std::string_view name, T (*read)(const Json&)) {
    std::vector<T> list;
    // get_ref throws unless the member is an array. An empty array gives an empty list.
    for (const Json& element : member(object, name).get_ref<const Json::array_t&>()) list.push_back(read(element));
    return list;
}

QuantFile read_quant_file(const Json& file) {
    return {.filename = required<std::string>(file, "filename"),
            .quant = required<std::string>(file, "quant"),
            .size_bytes = required<std::uint64_t>(file, "size_bytes"),
            .sha256 = nullable<std::string>(file, "sha256")};
}

// A missing or null score ends up as 0, the same as a real zero, whereas a missing rank stays
// empty.
CatalogEntry read_entry(const Json& model) {
    const Json& capabilities = member(model, "capabilities");
    return {.repo_id = required<std::string>(model, "id"),
            .revision = nullable<std::string>(model, "revision"),
            .name = required<std::string>(model, "name"),
            .description = required<std::string>(model, "description"),
            .languages = required<std::vector<std::string>>(model, "languages"),
            .capabilities = {.streaming = required<bool>(capabilities, "streaming"),
                             .translate = required<bool>(capabilities, "translate"),
                             .lang_detect = required<bool>(capabilities, "lang_detect")},
            .speed_score = nullable<float>(model, "speed_score").value_or(0) / kFullScore,
            .accuracy_score = nullable<float>(model, "accuracy_score").value_or(0) / kFullScore,
            .files = list_of(model, "files", read_quant_file),
            .default_quant = nullable<std::string>(model, "default_quant"),
            .recommended = defaulted<bool>(model, "recommended"),
            .recommended_rank = nullable<std::uint32_t>(model, "recommended_rank")};
}

}  // namespace

Result<Catalog> Catalog::parse(std::string_view json_text) {
    try {
        const Json document = parse_refusing_duplicate_keys(json_text);
        // The models must be present, even if empty; the mirrors may be left out.
        return Catalog(list_of(document, "models", read_entry),
                       defaulted<std::vector<std::string>>(document, "mirrors"));
    } catch (const std::exception& error) {
        // The message can quote field names from the input, so it is passed as an argument: braces
        // in it are not read as placeholders.
        return fail("{}", error.what());
    }
}

}  // namespace quenlix
