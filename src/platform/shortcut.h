#pragma once

#include <compare>
#include <cstdint>
#include <string>
#include <string_view>

#include "base/result.h"

namespace quenlix::platform {

struct ShortcutKey {
    /// As the pages name the key, after its place on a US keyboard.
    std::string_view name;
    /// The key's number in the Linux kernel.
    std::uint8_t event_code;
    /// Its virtual-key code on Windows.
    std::uint8_t virtual_key;

    auto operator<=>(const ShortcutKey&) const = default;
};

/// What the global-shortcut service can register: one main key, with modifiers of either side.
struct Shortcut {
    bool ctrl = false;
    bool alt = false;
    bool shift = false;
    bool super = false;
    ShortcutKey key{};

    auto operator<=>(const Shortcut&) const = default;
};

/// For a word in lower case.
bool is_modifier_word(std::string_view word);

/// Reads modifiers and a main key joined by "+", in any order and letter case.
Result<Shortcut> parse_shortcut(std::string_view text);

/// "ctrl+shift+space"
std::string to_string(const Shortcut& shortcut);

}  // namespace quenlix::platform
