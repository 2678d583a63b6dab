/*
 * Holds one table of key names and searches it in both directions: from a key to the name it is
 * shown by, and from a lower-case name to its key. The table is built on first use and stays
 * unchanged afterwards, so both searches read the same rows.
 */
#include "lumbo_keys/key.h"

#include <algorithm>
#include <vector>

#include "base/text.h"

namespace lumbo_keys {
namespace {

// `display` is what `to_string` returns, while `others` are accepted on input only. The lookup
// lowers the case of `display` but not of `others`, so these must be written in lower case.
struct KeyNames {
    Key key;
    std::string display;
    /// Separated by spaces.
    std::string others;
};

// Every Key needs a row, because `to_string` dereferences its search result without a check. No
// row spells a name with a plus sign: `parse_hotkey` splits there, so "keypad+" would arrive as
// "keypad".
std::vector<KeyNames> list_key_names() {
    using enum Key;
    std::vector<KeyNames> names = {
        {PlayPause, "PlayPause"},
        {Stop, "Stop"},
        {PrevTrack, "PrevTrack"},
        {NextTrack, "NextTrack"},
        {Space, "Space"},
        {Return, "Return", "enter"},
        {Tab, "Tab"},
        {Escape, "Escape", "esc"},
        {Delete, "Delete", "backspace"},
        {ForwardDelete, "ForwardDelete", "del"},
        {Insert, "Insert", "ins"},
        {Pause, "Pause", "break"},
        {Home, "Home"},
        {End, "End"},
        {PageUp, "PageUp"},
        {PageDown, "PageDown"},
        {LeftArrow, "Left", "leftarrow"},
        {RightArrow, "Right", "rightarrow"},
        {UpArrow, "Up", "uparrow"},
        {DownArrow, "Down", "downarrow"},
        {Minus, "-", "minus"},
        {Equal, "=", "equal equals"},
        {LeftBracket, "[", "leftbracket"},
        {RightBracket, "]", "rightbracket"},
        {Backslash, "\\", "backslash"},
        {Semicolon, ";", "semicolon"},
        {Quote, "'", "quote"},
        {Comma, ",", "comma"},
        {Period, ".", "period"},
        {Slash, "/", "slash"},
        {Grave, "`", "grave backtick"},
        {Section, "§", "section"},
        {JisYen, "¥", "yen jisyen"},
        {JisUnderscore, "JisUnderscore"},
        {JisEisu, "Eisu", "英数 jiseisu"},
        {JisKana, "Kana", "かな jiskana"},
        {KeypadDecimal, "KeypadDecimal", "keypad."},
        {KeypadMultiply, "KeypadMultiply", "keypad*"},
        {KeypadPlus, "KeypadPlus"},
        {KeypadClear, "KeypadClear"},
        {KeypadDivide, "KeypadDivide", "keypad/"},
        {KeypadEnter, "KeypadEnter"},
        {KeypadMinus, "KeypadMinus", "keypad-"},
        {KeypadEquals, "KeypadEquals", "keypad="},
        {KeypadComma, "KeypadComma", "keypad,"},
        {CapsLock, "CapsLock", "caps"},
        {ScrollLock, "ScrollLock", "scroll"},
        {NumLock, "NumLock"},
        {PrintScreen, "PrintScreen", "prtsc sysrq"},
        {ContextMenu, "ContextMenu", "apps menu application"},
        {Dictation, "Dictation", "globe voice"},
        {MouseLeft, "MouseLeft", "lmb mouse1 leftclick"},
        {MouseRight, "MouseRight", "rmb mouse2 rightclick"},
        {MouseMiddle, "MouseMiddle", "mmb mouse3 middleclick"},
        {MouseX1, "MouseX1", "back mouse4 xbutton1"},
        {MouseX2, "MouseX2", "forward mouse5 xbutton2"},
    };
    // Relies on A to Z being consecutive in Key: letter 2 gives C with the name "C".
    for (std::size_t letter = 0; letter < 26; ++letter) {
        names.push_back({key_after(A, letter), {static_cast<char>('A' + letter)}});
    }
    // A digit is shown bare, with "num7" as the other name of 7, while the keypad's 7 is
    // "Keypad7".
    for (std::size_t number = 0; number < 10; ++number) {
        const std::string digit = std::to_string(number);
        names.push_back({key_after(Num0, number), digit, "num" + digit});
        names.push_back({key_after(Keypad0, number), "Keypad" + digit});
    }
    // The name counts from 1 and the place from 0: number 24 gives F1 plus 23 places, F24.
    for (std::size_t number = 1; number <= 24; ++number) {
        names.push_back({key_after(F1, number - 1), "F" + std::to_string(number)});
    }
    return names;
}

const std::vector<KeyNames>& key_names() {
    // A local static is initialised once, even when several threads get here together.
    static const std::vector<KeyNames> names = list_key_names();
    return names;
}

}  // namespace

std::string to_string(Key key) {
    return std::ranges::find(key_names(), key, &KeyNames::key)->display;
}

std::optional<Key> key_named(std::string_view name) {
    for (const KeyNames& names : key_names()) {
        // The first matching row wins, so a name given to two keys would find only the earlier
        // one.
        if (name == quenlix::to_ascii_lower(names.display)) return names.key;
        if (std::ranges::count(quenlix::split_whitespace(names.others), name) > 0) return names.key;
    }
    return std::nullopt;
}

}  // namespace lumbo_keys
