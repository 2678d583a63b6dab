#pragma once

#include <array>
#include <compare>
#include <cstdint>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "base/result.h"

namespace quenlix {

/// A semantic version, ordered by precedence.
class Version {
public:
    /// Takes a leading "v" too.
    static Result<Version> parse(std::string_view text);

    auto operator<=>(const Version&) const = default;

private:
    // The members stand in the order in which they decide, and a number comes before a word.
    std::array<std::uint64_t, 3> numbers_{};
    bool is_release_ = true;
    std::vector<std::variant<std::uint64_t, std::string>> pre_release_;
};

}  // namespace quenlix
