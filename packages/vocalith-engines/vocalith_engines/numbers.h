#pragma once

#include <concepts>
#include <string_view>

#include "base/result.h"
#include "base/text.h"

// Numbers in model files. An error says what is wrong with the text.

namespace vocalith_engines {

template <std::signed_integral Integer>
quenlix::Result<Integer> parse_decimal(std::string_view text) {
    if (const auto number = quenlix::parse_integer<Integer>(text)) return *number;
    if (text.empty()) return quenlix::fail("empty number");
    const std::string_view digits = text.substr(text.starts_with('+') || text.starts_with('-') ? 1 : 0);
    if (digits.empty() || digits.find_first_not_of("0123456789") != std::string_view::npos) {
        return quenlix::fail("invalid digit");
    }
    return quenlix::fail("number too {}", text.starts_with('-') ? "small" : "large");
}

inline quenlix::Result<float> parse_float(std::string_view text) {
    if (text.empty()) return quenlix::fail("empty number");
    if (text.starts_with('+') && !text.starts_with("+-")) text.remove_prefix(1);
    // As a double, a number too small for a float becomes zero instead of an error.
    double number = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), number);
    if (error != std::errc() || end != text.data() + text.size()) return quenlix::fail("invalid literal");
    return static_cast<float>(number);
}

}  // namespace vocalith_engines
