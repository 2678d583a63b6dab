#pragma once

#include <algorithm>
#include <cstddef>
#include <optional>
#include <span>

namespace vocalith {

/// A decoder that hears little audio tends to say a phrase over and over; a person seldom says one three times in a
/// row. Of the first phrase of at most `longest` items that `items` holds three times in a row: where its first time
/// ends.
template <typename Item>
std::optional<std::size_t> end_of_first_repetition(std::span<const Item> items, std::size_t longest) {
    for (std::size_t start = 0; start < items.size(); ++start) {
        for (std::size_t length = 1; length <= longest && start + 3 * length <= items.size(); ++length) {
            const auto copy = [&](std::size_t index) { return items.subspan(start + index * length, length); };
            if (std::ranges::equal(copy(0), copy(1)) && std::ranges::equal(copy(0), copy(2))) return start + length;
        }
    }
    return std::nullopt;
}

}  // namespace vocalith
