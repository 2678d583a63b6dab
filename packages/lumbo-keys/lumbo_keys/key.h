#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace lumbo_keys {

/// The keys that are not modifiers, and the mouse buttons. Delete is the Backspace key and ForwardDelete the Del key.
enum class Key : std::uint8_t {
    // clang-format off
    A, B, C, D, E, F, G, H, I, J, K, L, M, N, O, P, Q, R, S, T, U, V, W, X, Y, Z,
    Num0, Num1, Num2, Num3, Num4, Num5, Num6, Num7, Num8, Num9,
    PlayPause, Stop, PrevTrack, NextTrack,
    F1, F2, F3, F4, F5, F6, F7, F8, F9, F10, F11, F12, F13, F14, F15, F16, F17, F18, F19, F20, F21, F22, F23, F24,
    Space, Return, Tab, Escape, Delete, ForwardDelete, Insert, Pause,
    Home, End, PageUp, PageDown, LeftArrow, RightArrow, UpArrow, DownArrow,
    Minus, Equal, LeftBracket, RightBracket, Backslash, Semicolon, Quote, Comma, Period, Slash, Grave, Section,
    JisYen, JisUnderscore, JisEisu, JisKana,
    Keypad0, Keypad1, Keypad2, Keypad3, Keypad4, Keypad5, Keypad6, Keypad7, Keypad8, Keypad9,
    KeypadDecimal, KeypadMultiply, KeypadPlus, KeypadClear, KeypadDivide, KeypadEnter, KeypadMinus, KeypadEquals,
    KeypadComma,
    CapsLock, ScrollLock, NumLock, PrintScreen, ContextMenu, Dictation,
    MouseLeft, MouseRight, MouseMiddle, MouseX1, MouseX2,
    // clang-format on
};

inline constexpr std::size_t kKeyCount = static_cast<std::size_t>(Key::MouseX2) + 1;

/// For the runs of letters, digits and function keys: `key_after(Key::F1, 4)` is F5.
constexpr Key key_after(Key first, std::size_t places) {
    return static_cast<Key>(static_cast<std::size_t>(first) + places);
}

std::string to_string(Key key);

/// For a name in lower case: the key's display text or one of its other names.
std::optional<Key> key_named(std::string_view name);

}  // namespace lumbo_keys
