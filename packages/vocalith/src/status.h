#pragma once

#include <string>

#include "base/result.h"
#include "vocalith.h"

namespace vocalith {

/// The caller gets the status; the detail goes to the log.
struct Failure {
    vocalith_status status;
    std::string detail;
};

template <typename T>
using Outcome = quenlix::Result<T, Failure>;

template <typename... Arguments>
[[nodiscard]] auto fail(vocalith_status status, fmt::format_string<Arguments...> format, Arguments&&... arguments) {
    return quenlix::fail_with(Failure{status, fmt::format(format, std::forward<Arguments>(arguments)...)});
}

/// Null for a value that is no status.
const char* describe_status(vocalith_status status);

}  // namespace vocalith
