#include "lumbo_keys/platform/windows/keymap.h"

#include <algorithm>
#include <utility>

namespace lumbo_keys::win32 {
namespace {

using enum Key;
using enum Modifiers;

constexpr DWORD kAltGrControlScanCode = 0x21D;

struct KeyRun {
    DWORD first_code;
    DWORD last_code;
    Key first_key;
};

constexpr KeyRun kKeyRuns[] = {{'A', 'Z', A}, {'0', '9', Num0}, {VK_F1, VK_F24, F1}, {VK_NUMPAD0, VK_NUMPAD9, Keypad0}};

// clang-format off
constexpr std::pair<DWORD, Modifiers> kSidedModifiers[] = {
    {VK_LWIN, CmdLeft}, {VK_RWIN, CmdRight}, {VK_LSHIFT, ShiftLeft}, {VK_RSHIFT, ShiftRight},
    {VK_LCONTROL, CtrlLeft}, {VK_RCONTROL, CtrlRight}, {VK_LMENU, OptLeft}, {VK_RMENU, OptRight},
};

/// Only injected input has these.
constexpr std::pair<DWORD, Modifiers> kSidelessModifiers[] = {
    {VK_SHIFT, ShiftLeft}, {VK_CONTROL, CtrlLeft}, {VK_MENU, OptLeft},
};

constexpr std::pair<DWORD, Key> kNamedKeys[] = {
    {VK_MEDIA_PLAY_PAUSE, PlayPause}, {VK_MEDIA_STOP, Stop}, {VK_MEDIA_PREV_TRACK, PrevTrack},
    {VK_MEDIA_NEXT_TRACK, NextTrack}, {VK_SPACE, Space}, {VK_RETURN, Return}, {VK_TAB, Tab}, {VK_ESCAPE, Escape},
    {VK_BACK, Delete}, {VK_DELETE, ForwardDelete}, {VK_INSERT, Insert}, {VK_PAUSE, Pause}, {VK_CANCEL, Pause},
    {VK_HOME, Home}, {VK_END, End}, {VK_PRIOR, PageUp}, {VK_NEXT, PageDown},
    {VK_LEFT, LeftArrow}, {VK_RIGHT, RightArrow}, {VK_UP, UpArrow}, {VK_DOWN, DownArrow},
    {VK_DECIMAL, KeypadDecimal}, {VK_MULTIPLY, KeypadMultiply}, {VK_ADD, KeypadPlus}, {VK_CLEAR, KeypadClear},
    {VK_DIVIDE, KeypadDivide}, {VK_SUBTRACT, KeypadMinus},
    {VK_CAPITAL, CapsLock}, {VK_SCROLL, ScrollLock}, {VK_NUMLOCK, NumLock}, {VK_SNAPSHOT, PrintScreen},
    {VK_APPS, ContextMenu},
};

constexpr std::pair<DWORD, Key> kPunctuationKeys[] = {
    {VK_OEM_MINUS, Minus}, {VK_OEM_PLUS, Equal}, {VK_OEM_4, LeftBracket}, {VK_OEM_6, RightBracket},
    {VK_OEM_5, Backslash}, {VK_OEM_1, Semicolon}, {VK_OEM_7, Quote}, {VK_OEM_COMMA, Comma}, {VK_OEM_PERIOD, Period},
    {VK_OEM_2, Slash}, {VK_OEM_3, Grave}, {VK_OEM_8, Grave}, {VK_OEM_102, Section},
};

constexpr std::pair<DWORD, Key> kPunctuationScanCodes[] = {
    {0x0C, Minus}, {0x0D, Equal}, {0x1A, LeftBracket}, {0x1B, RightBracket}, {0x2B, Backslash}, {0x27, Semicolon},
    {0x28, Quote}, {0x33, Comma}, {0x34, Period}, {0x35, Slash}, {0x29, Grave}, {0x56, Section},
};
// clang-format on

template <typename Value, std::size_t size>
std::optional<Value> look_up(const std::pair<DWORD, Value> (&table)[size], DWORD code) {
    const auto* entry = std::ranges::find(table, code, &std::pair<DWORD, Value>::first);
    return entry == std::end(table) ? std::nullopt : std::optional(entry->second);
}

}  // namespace

std::optional<Modifiers> modifier_of(const KBDLLHOOKSTRUCT& event) {
    const auto sided = look_up(kSidedModifiers, event.vkCode);
    return sided ? sided : look_up(kSidelessModifiers, event.vkCode);
}

bool is_altgr_control(const KBDLLHOOKSTRUCT& event) {
    return event.vkCode == VK_LCONTROL && event.scanCode == kAltGrControlScanCode;
}

std::optional<Key> key_of(const KBDLLHOOKSTRUCT& event) {
    const bool is_extended = (event.flags & LLKHF_EXTENDED) != 0;
    if (const auto punctuation = look_up(kPunctuationKeys, event.vkCode)) {
        return is_extended ? punctuation : look_up(kPunctuationScanCodes, event.scanCode).value_or(*punctuation);
    }
    if (event.vkCode == VK_RETURN && is_extended) return KeypadEnter;
    for (const auto& [first_code, last_code, first_key] : kKeyRuns) {
        if (event.vkCode >= first_code && event.vkCode <= last_code) {
            return key_after(first_key, event.vkCode - first_code);
        }
    }
    return look_up(kNamedKeys, event.vkCode);
}

Modifiers held_modifiers() {
    Modifiers held{};
    for (const auto& [code, flag] : kSidedModifiers) {
        if (GetAsyncKeyState(static_cast<int>(code)) < 0) held = held | flag;
    }
    return held;
}

}  // namespace lumbo_keys::win32
