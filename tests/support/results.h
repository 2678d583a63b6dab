#pragma once

#include <stdexcept>

#include "base/result.h"

namespace quenlix::testing {

/// The value of a Result that must have one; an error ends the test with its text.
template <typename T, typename Error>
T must(Result<T, Error> result) {
    if (!result) {
        if constexpr (fmt::is_formattable<Error>::value) throw std::runtime_error(fmt::format("{}", result.error()));
        throw std::runtime_error("unexpected error");
    }
    if constexpr (!std::is_void_v<T>) return std::move(*result);
}

/// The error text of a Result, for comparing.
template <typename T>
std::string error_of(const Result<T>& result) {
    return result ? "(no error)" : result.error();
}

}  // namespace quenlix::testing
