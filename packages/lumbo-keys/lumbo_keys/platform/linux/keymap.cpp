/*
 * Translates the X server's keycodes into this program's keys, and hotkeys back into chords to
 * grab. Keymap::of() builds two tables from the layout, one for modifiers and one for other keys
 * and mouse buttons, and then fills in letters that the layout lacks. chords_of() searches those
 * tables for the controls that can complete a hotkey and pairs each with the modifier masks that
 * may be set at that moment.
 */
#include "lumbo_keys/platform/linux/keymap.h"

#include <algorithm>
#include <string_view>

#include <X11/X.h>
#include <X11/XF86keysym.h>
#include <X11/keysym.h>

namespace lumbo_keys::x11 {
namespace {

using enum Key;

constexpr unsigned kAltGrMask = Mod5Mask;

template <typename Value>
std::optional<Value> look_up(const std::map<KeySym, Value>& table, KeySym number) {
    const auto entry = table.find(number);
    return entry == table.end() ? std::nullopt : std::optional(entry->second);
}

std::optional<Modifiers> modifier_of(KeySym symbol) {
    using enum Modifiers;
    // ISO_Level3_Shift is what the right Alt key carries in layouts with AltGr, so it counts as
    // the right Opt.
    static const std::map<KeySym, Modifiers> table = {
        {XK_Shift_L, ShiftLeft},         {XK_Shift_R, ShiftRight}, {XK_Control_L, CtrlLeft},
        {XK_Control_R, CtrlRight},       {XK_Alt_L, OptLeft},      {XK_Alt_R, OptRight},
        {XK_ISO_Level3_Shift, OptRight}, {XK_Super_L, CmdLeft},    {XK_Super_R, CmdRight},
    };
    return look_up(table, symbol);
}

/// Keycodes are the kernel's key numbers plus 8.
std::optional<Key> key_at(unsigned code) {
    // The numbers here are keycodes, although the table's type says KeySym; that type only lets
    // look_up() serve all the tables.
    static const std::map<KeySym, Key> table = {
        // clang-format off
        {19, Num0}, {20, Minus}, {21, Equal}, {34, LeftBracket}, {35, RightBracket}, {47, Semicolon}, {48, Quote},
        {49, Grave}, {51, Backslash}, {59, Comma}, {60, Period}, {61, Slash}, {94, Section},
        // clang-format on
    };
    // The digit row runs from 1 to 9 and then 0, so code 12 is two after Num1, while 0 at code 19
    // has to be in the table.
    if (code >= 10 && code <= 18) return key_after(Num1, code - 10);
    // The twelve codes cover F13 to F24: 202 is 11 after F13.
    if (code >= 191 && code <= 202) return key_after(F13, code - 191);
    return look_up(table, code);
}

std::optional<Key> key_of(KeySym symbol) {
    static const std::map<KeySym, Key> table = {
        // clang-format off
        {XF86XK_AudioPlay, PlayPause}, {XF86XK_AudioStop, Stop}, {XF86XK_AudioPrev, PrevTrack},
        {XF86XK_AudioNext, NextTrack},
        {XK_space, Space}, {XK_Return, Return}, {XK_Tab, Tab}, {XK_Escape, Escape}, {XK_BackSpace, Delete},
        {XK_Delete, ForwardDelete}, {XK_Insert, Insert}, {XK_Pause, Pause}, {XK_Home, Home}, {XK_End, End},
        {XK_Prior, PageUp}, {XK_Next, PageDown}, {XK_Left, LeftArrow}, {XK_Right, RightArrow}, {XK_Up, UpArrow},
        {XK_Down, DownArrow},
        {XK_semicolon, Semicolon}, {XK_apostrophe, Quote}, {XK_comma, Comma}, {XK_period, Period},
        {XK_KP_Decimal, KeypadDecimal}, {XK_KP_Separator, KeypadDecimal}, {XK_KP_Multiply, KeypadMultiply},
        {XK_KP_Add, KeypadPlus}, {XK_KP_Divide, KeypadDivide}, {XK_KP_Enter, KeypadEnter},
        {XK_KP_Subtract, KeypadMinus}, {XK_KP_Equal, KeypadEquals},
        {XK_Caps_Lock, CapsLock}, {XK_Scroll_Lock, ScrollLock}, {XK_Num_Lock, NumLock}, {XK_Print, PrintScreen},
        {XK_Menu, ContextMenu},
        // clang-format on
    };
    if (symbol >= XK_F1 && symbol <= XK_F24) return key_after(F1, symbol - XK_F1);
    if (symbol >= XK_KP_0 && symbol <= XK_KP_9) return key_after(Keypad0, symbol - XK_KP_0);
    return look_up(table, symbol);
}

std::optional<Key> key_of(const InputTap::KeySymbols& key) {
    // Letters are tried before positions, or a letter on a punctuation key would be lost: a French
    // layout has M at code 47, which key_at() would call Semicolon.
    if (key.plain >= XK_a && key.plain <= XK_z) return key_after(A, key.plain - XK_a);
    if (const auto by_position = key_at(key.code)) return by_position;
    // The keypad's digits are on the second level.
    const bool is_keypad = key.shifted >= XK_KP_Multiply && key.shifted <= XK_KP_9;
    // The plain symbol of keypad 7 is KP_Home and the shifted one KP_7. Taking the shifted one
    // makes it the same key whatever Num Lock says.
    return key_of(is_keypad ? key.shifted : key.plain);
}

/// A layout of another script has the Latin letters where a US keyboard has them.
void add_missing_letters(std::map<Control, Key>& keys) {
    // Each row starts at the keycode of its leftmost letter, and the codes run on from there: E,
    // the third letter of the first row, is at 26.
    constexpr std::pair<unsigned, std::string_view> kRows[] = {{24, "qwertyuiop"}, {38, "asdfghjkl"}, {52, "zxcvbnm"}};
    for (auto [code, letters] : kRows) {
        for (const char letter : letters) {
            const Control control{Control::Kind::Key, code++};
            const Key key = key_after(A, letter - 'a');
            const auto is_key = [&](const auto& entry) { return entry.second == key; };
            // A letter that the layout has elsewhere is not given a second key, and a position
            // that already has a meaning keeps it.
            if (std::ranges::none_of(keys, is_key)) keys.try_emplace(control, key);
        }
    }
}

/// The masks that are set while all of `required` and any of `optional` are held.
std::vector<unsigned> masks_of(Modifiers required, Modifiers optional) {
    const Modifiers allowed = required | optional;
    auto masks = submasks_of(mask_of(allowed) | (has_any(allowed, Modifiers::OptRight) ? kAltGrMask : 0));
    // Keeps the masks that cover all required bits, with AltGr's bit standing in for Alt's. With
    // Ctrl required and Shift optional, the candidates are 5, 4, 1 and 0, and 5 and 4 remain. With
    // the right Opt required, Mod1, Mod5 or both will do.
    std::erase_if(masks, [&](unsigned mask) {
        const unsigned alt = (mask & kAltGrMask) != 0 ? mask_of(Modifiers::Opt) : 0;
        return (mask_of(required) & ~(mask | alt)) != 0;
    });
    return masks;
}

}  // namespace

Keymap Keymap::of(std::span<const InputTap::KeySymbols> layout) {
    Keymap keymap;
    for (const InputTap::KeySymbols& symbols : layout) {
        const Control control{Control::Kind::Key, symbols.code};
        if (const auto modifier = modifier_of(symbols.plain)) {
            keymap.modifiers[control] = *modifier;
        } else if (const auto key = key_of(symbols)) {
            keymap.keys[control] = *key;
        }
    }
    // Must follow the loop, because it can tell which letters are missing only once the whole
    // layout is in.
    add_missing_letters(keymap.keys);

    // Buttons 4 to 7 are the steps of the scroll wheel, so they get no key.
    constexpr std::pair<unsigned, Key> kButtons[] = {
        {1, MouseLeft}, {2, MouseMiddle}, {3, MouseRight}, {8, MouseX1}, {9, MouseX2}};
    for (const auto& [code, button] : kButtons) keymap.keys[{Control::Kind::Button, code}] = button;
    return keymap;
}

std::set<Chord> Keymap::chords_of(const Hotkey& hotkey) const {
    std::set<Chord> chords;
    const auto add = [&](Control control, Modifiers optional) {
        // An optional modifier is taken out of the required ones, or masks without its bit would
        // be dropped.
        for (const unsigned mask : masks_of(without(hotkey.modifiers, optional), optional)) {
            chords.insert({control, mask});
        }
    };
    for (const auto& [control, key] : keys) {
        // A hotkey of modifiers alone has no key and matches nothing here, so it goes on to the
        // loop below.
        if (key == hotkey.key) add(control, {});
    }
    if (hotkey.key) return chords;

    // Any of its modifiers may be the last one down, and a press does not yet have its own bit set.
    for (const auto& [control, flag] : modifiers) {
        for (const ModifierPair& pair : kModifierPairs) {
            // For Ctrl+Shift, a Ctrl key is grabbed with Shift alone, mask 1, and with Ctrl set
            // too, mask 5, as the other Ctrl key may be down already.
            if (has_any(hotkey.modifiers & pair.both(), flag)) add(control, pair.both());
        }
    }
    return chords;
}

}  // namespace lumbo_keys::x11
