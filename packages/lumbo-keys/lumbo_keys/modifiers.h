#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace lumbo_keys {

/// A set of flags. Cmd is the Windows key and Opt the Alt key.
/// In a hotkey both flags of a pair mean either side; in a keyboard state each flag means that its key is held.
enum class Modifiers : std::uint32_t {
    CmdLeft = 0x001,
    ShiftLeft = 0x002,
    CtrlLeft = 0x004,
    OptLeft = 0x008,
    Fn = 0x010,
    CmdRight = 0x020,
    ShiftRight = 0x040,
    CtrlRight = 0x080,
    OptRight = 0x100,

    Cmd = CmdLeft | CmdRight,
    Shift = ShiftLeft | ShiftRight,
    Ctrl = CtrlLeft | CtrlRight,
    Opt = OptLeft | OptRight,
};

constexpr Modifiers operator|(Modifiers left, Modifiers right) {
    return Modifiers{static_cast<std::uint32_t>(left) | static_cast<std::uint32_t>(right)};
}
constexpr Modifiers operator&(Modifiers left, Modifiers right) {
    return Modifiers{static_cast<std::uint32_t>(left) & static_cast<std::uint32_t>(right)};
}
constexpr Modifiers without(Modifiers set, Modifiers flags) {
    return Modifiers{static_cast<std::uint32_t>(set) & ~static_cast<std::uint32_t>(flags)};
}
constexpr bool has_any(Modifiers set, Modifiers flags) {
    return (set & flags) != Modifiers{};
}
constexpr bool has_all(Modifiers set, Modifiers flags) {
    return (set & flags) == flags;
}

struct ModifierPair {
    std::string_view name;
    Modifiers left;
    Modifiers right;

    constexpr Modifiers both() const { return left | right; }
};

/// In the order of display.
inline constexpr std::array<ModifierPair, 4> kModifierPairs{{
    {"Ctrl", Modifiers::CtrlLeft, Modifiers::CtrlRight},
    {"Opt", Modifiers::OptLeft, Modifiers::OptRight},
    {"Shift", Modifiers::ShiftLeft, Modifiers::ShiftRight},
    {"Cmd", Modifiers::CmdLeft, Modifiers::CmdRight},
}};

/// Whether every required modifier is held, on a side that it allows, and no other.
bool modifiers_match(Modifiers required, Modifiers state);

/// "CtrlLeft+Shift"
std::string to_string(Modifiers modifiers);

/// For a word in lower case, such as "ctrl", "lalt" or "super_right".
std::optional<Modifiers> modifier_named(std::string_view word);

}  // namespace lumbo_keys
