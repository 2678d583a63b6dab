/*
 * Wraps nlohmann's parser and writer so that bad input gives an error Result or replacement
 * characters, and adds helpers for sorting, lookup and floats. Nesting is checked on the raw text
 * before any value is built.
 */
#include "base/json.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <map>

namespace quenlix {
namespace {

// Copying and writing a value recurse, so a hostile text could otherwise overflow the stack.
constexpr int kDeepestNesting = 128;

// Counts open brackets outside strings. 128 levels pass, and the 129th opening bracket is refused.
bool nests_too_deeply(std::string_view text) {
    int depth = 0;
    bool in_string = false;
    for (std::size_t index = 0; index < text.size(); ++index) {
        const char byte = text[index];
        if (byte == '"') {
            in_string = !in_string;
        } else if (in_string) {
            // Skips the escaped byte, so that the quote in \" does not end the string.
            if (byte == '\\') ++index;
        } else if (byte == '[' || byte == '{') {
            if (++depth > kDeepestNesting) return true;
        } else if (byte == ']' || byte == '}') {
            --depth;
        }
    }
    return false;
}

}  // namespace

Result<Json> parse_json(std::string_view text, const Json::parser_callback_t& watch) {
    if (nests_too_deeply(text)) return fail("JSON is nested too deeply");
    try {
        return Json::parse(text, watch);
    } catch (const Json::parse_error& error) {
        return fail("invalid JSON at byte {}", error.byte);
    } catch (const Json::out_of_range&) {
        // A number such as 1e999 is well formed but does not fit a double.
        return fail("JSON number out of range");
    }
}

std::string to_json_text(const Json& value) {
    return value.dump(-1, ' ', false, Json::error_handler_t::replace);
}

std::string to_pretty_json_text(const Json& value) {
    return value.dump(2, ' ', false, Json::error_handler_t::replace);
}

Json with_sorted_keys(const Json& value) {
    if (value.is_array()) {
        Json sorted = Json::array();
        for (const Json& element : value) sorted.push_back(with_sorted_keys(element));
        return sorted;
    }
    if (!value.is_object()) return value;

    std::map<std::string, Json> members;
    // Json keeps the order of insertion, so it is filled from a std::map, which iterates in
    // ascending order: {"b":1,"a":2} becomes {"a":2,"b":1}. Arrays keep their order, but objects
    // within them are sorted too.
    for (const auto& [name, member] : value.items()) members.emplace(name, with_sorted_keys(member));
    return Json::object_t(std::make_move_iterator(members.begin()), std::make_move_iterator(members.end()));
}

const Json* find_member(const Json& value, std::string_view name) {
    const auto member = value.find(name);
    return member == value.end() ? nullptr : &*member;
}

std::optional<std::string> string_member(const Json& value, std::string_view name) {
    const Json* member = find_member(value, name);
    if (member == nullptr || !member->is_string()) return std::nullopt;
    return member->get<std::string>();
}

// Goes through text: to_chars writes the fewest digits that identify the float, and from_chars
// reads them as the nearest double. NaN and the infinities become null, as JSON has no form for
// them.
Json json_from_float(float value) {
    if (!std::isfinite(value)) return nullptr;
    char shortest[32];
    const char* end = std::to_chars(shortest, std::end(shortest), value).ptr;
    double widened = 0;
    std::from_chars(shortest, end, widened);
    return widened;
}

}  // namespace quenlix
