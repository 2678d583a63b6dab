#pragma once

#include <string>
#include <string_view>
#include <utility>

#include <fmt/core.h>
#include <tl/expected.hpp>

namespace quenlix {

/// A value, or why there is none. The error is a message for a person unless callers must tell kinds apart.
template <typename T, typename Error = std::string>
class [[nodiscard]] Result : public tl::expected<T, Error> {
public:
    using tl::expected<T, Error>::expected;

    /// Puts "<context>: " in front of an error message.
    Result context(std::string_view context) && {
        if (!*this) this->error() = fmt::format("{}: {}", context, this->error());
        return std::move(*this);
    }
};

/// `return fail("Model not found: {}", id);`
template <typename... Arguments>
[[nodiscard]] tl::unexpected<std::string> fail(fmt::format_string<Arguments...> format, Arguments&&... arguments) {
    return tl::unexpected<std::string>(fmt::format(format, std::forward<Arguments>(arguments)...));
}

/// Fails with an error that is already made.
template <typename Error>
[[nodiscard]] tl::unexpected<Error> fail_with(Error error) {
    return tl::unexpected<Error>(std::move(error));
}

}  // namespace quenlix

/// Returns the error of a Result from the enclosing function; a value is dropped.
#define RETURN_IF_ERROR(...)                                                                                 \
    do {                                                                                                     \
        if (auto result_ = (__VA_ARGS__); !result_) return ::quenlix::fail_with(std::move(result_.error())); \
    } while (false)

/// `ASSIGN_OR_RETURN(auto text, read_file(path));` takes the value of a Result or returns its error.
#define ASSIGN_OR_RETURN(target, ...) QUENLIX_ASSIGN_OR_RETURN(QUENLIX_JOIN(result_, __LINE__), target, __VA_ARGS__)

#define QUENLIX_ASSIGN_OR_RETURN(result, target, ...)                    \
    auto result = (__VA_ARGS__);                                         \
    if (!result) return ::quenlix::fail_with(std::move(result.error())); \
    target = std::move(*result)
#define QUENLIX_JOIN(left, right) QUENLIX_JOIN_EXPANDED(left, right)
#define QUENLIX_JOIN_EXPANDED(left, right) left##right
