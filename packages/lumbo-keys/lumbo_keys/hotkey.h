#pragma once

#include <compare>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "base/result.h"
#include "lumbo_keys/key.h"
#include "lumbo_keys/modifiers.h"

namespace lumbo_keys {

struct Hotkey {
    Modifiers modifiers{};
    /// None for a hotkey of modifiers alone.
    std::optional<Key> key;

    bool matches(Modifiers state, std::optional<Key> pressed) const {
        return key == pressed && modifiers_match(modifiers, state);
    }

    auto operator<=>(const Hotkey&) const = default;
};

/// Handed out by a HotkeyManager, which never reuses one.
enum class HotkeyId : std::uint32_t {};

struct HotkeyError {
    enum class Kind { Empty, InvalidFormat, UnknownKey, NotFound, AlreadyRegistered, Platform };

    Kind kind;
    std::string detail;

    std::string message() const;
};

template <typename T>
using HotkeyResult = quenlix::Result<T, HotkeyError>;

/// Reads modifiers and at most one key, joined by "+", in any order and letter case.
HotkeyResult<Hotkey> parse_hotkey(std::string_view text);

/// "Ctrl+Shift+Space", which parses back to the same hotkey.
std::string to_string(const Hotkey& hotkey);

/// "HotkeyId(3)"
std::string to_string(HotkeyId id);

}  // namespace lumbo_keys
