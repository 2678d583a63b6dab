/*
 * Turns the text of a keyboard shortcut into modifier flags and one key from a fixed table, and
 * back again. Parsing lowers the case, splits at "+" and tries each word first as a modifier, then
 * as a key, going through the aliases. Writing uses the same modifier lookup and the table's own
 * names, so different spellings of a shortcut end up as one text that parses back to an equal
 * value.
 */
#include "platform/shortcut.h"

#include <algorithm>
#include <optional>

#include "base/text.h"

namespace quenlix::platform {
namespace {

// clang-format off
constexpr ShortcutKey kKeys[] = {
    {"a", 30, 0x41}, {"b", 48, 0x42}, {"c", 46, 0x43}, {"d", 32, 0x44}, {"e", 18, 0x45}, {"f", 33, 0x46},
    {"g", 34, 0x47}, {"h", 35, 0x48}, {"i", 23, 0x49}, {"j", 36, 0x4A}, {"k", 37, 0x4B}, {"l", 38, 0x4C},
    {"m", 50, 0x4D}, {"n", 49, 0x4E}, {"o", 24, 0x4F}, {"p", 25, 0x50}, {"q", 16, 0x51}, {"r", 19, 0x52},
    {"s", 31, 0x53}, {"t", 20, 0x54}, {"u", 22, 0x55}, {"v", 47, 0x56}, {"w", 17, 0x57}, {"x", 45, 0x58},
    {"y", 21, 0x59}, {"z", 44, 0x5A}, {"0", 11, 0x30}, {"1", 2, 0x31}, {"2", 3, 0x32}, {"3", 4, 0x33}, {"4", 5, 0x34},
    {"5", 6, 0x35}, {"6", 7, 0x36}, {"7", 8, 0x37}, {"8", 9, 0x38}, {"9", 10, 0x39},

    {"f1", 59, 0x70}, {"f2", 60, 0x71}, {"f3", 61, 0x72}, {"f4", 62, 0x73}, {"f5", 63, 0x74}, {"f6", 64, 0x75},
    {"f7", 65, 0x76}, {"f8", 66, 0x77}, {"f9", 67, 0x78}, {"f10", 68, 0x79}, {"f11", 87, 0x7A}, {"f12", 88, 0x7B},
    {"f13", 183, 0x7C}, {"f14", 184, 0x7D}, {"f15", 185, 0x7E}, {"f16", 186, 0x7F}, {"f17", 187, 0x80},
    {"f18", 188, 0x81}, {"f19", 189, 0x82}, {"f20", 190, 0x83}, {"f21", 191, 0x84}, {"f22", 192, 0x85},
    {"f23", 193, 0x86}, {"f24", 194, 0x87},

    {"space", 57, 0x20}, {"enter", 28, 0x0D}, {"tab", 15, 0x09}, {"esc", 1, 0x1B}, {"backspace", 14, 0x08},
    {"delete", 111, 0x2E}, {"insert", 110, 0x2D}, {"home", 102, 0x24}, {"end", 107, 0x23}, {"pageup", 104, 0x21},
    {"pagedown", 109, 0x22}, {"left", 105, 0x25}, {"up", 103, 0x26}, {"right", 106, 0x27}, {"down", 108, 0x28},
    {"capslock", 58, 0x14}, {"numlock", 69, 0x90}, {"scrolllock", 70, 0x91}, {"printscreen", 99, 0x2C},
    {"pause", 119, 0x13}, {"menu", 127, 0x5D}, {"help", 138, 0x2F},

    {";", 39, 0xBA}, {"=", 13, 0xBB}, {",", 51, 0xBC}, {"-", 12, 0xBD}, {".", 52, 0xBE}, {"/", 53, 0xBF},
    {"`", 41, 0xC0}, {"[", 26, 0xDB}, {"\\", 43, 0xDC}, {"]", 27, 0xDD}, {"'", 40, 0xDE},

    {"numpad 0", 82, 0x60}, {"numpad 1", 79, 0x61}, {"numpad 2", 80, 0x62}, {"numpad 3", 81, 0x63},
    {"numpad 4", 75, 0x64}, {"numpad 5", 76, 0x65}, {"numpad 6", 77, 0x66}, {"numpad 7", 71, 0x67},
    {"numpad 8", 72, 0x68}, {"numpad 9", 73, 0x69}, {"numpad *", 55, 0x6A}, {"numpad +", 78, 0x6B},
    {"numpad -", 74, 0x6D}, {"numpad .", 83, 0x6E}, {"numpad /", 98, 0x6F}, {"numpadenter", 96, 0x0D},
    {"numpadequal", 117, 0x0C}, {"numpadcomma", 121, 0xC2},

    {"intlbackslash", 86, 0xE2}, {"intlro", 89, 0xC1}, {"intlyen", 124, 0xDC}, {"convert", 92, 0x1C},
    {"nonconvert", 94, 0x1D}, {"kanamode", 93, 0x15}, {"lang1", 122, 0x15}, {"lang2", 123, 0x19},

    {"browserback", 158, 0xA6}, {"browserforward", 159, 0xA7}, {"browserrefresh", 173, 0xA8},
    {"browserstop", 128, 0xA9}, {"browsersearch", 217, 0xAA}, {"browserfavorites", 156, 0xAB},
    {"browserhome", 172, 0xAC}, {"audiovolumemute", 113, 0xAD}, {"audiovolumedown", 114, 0xAE},
    {"audiovolumeup", 115, 0xAF}, {"mediatracknext", 163, 0xB0}, {"mediatrackprevious", 165, 0xB1},
    {"mediastop", 166, 0xB2}, {"mediaplaypause", 164, 0xB3}, {"launchmail", 155, 0xB4}, {"mediaselect", 171, 0xB5},
    {"launchapp1", 144, 0xB6}, {"launchapp2", 140, 0xB7}, {"sleep", 142, 0x5F},
};

/// The keyboard hook's names, so that a binding outlives a change of back end.
constexpr std::pair<std::string_view, std::string_view> kAliases[] = {
    {"escape", "esc"}, {"return", "enter"}, {"del", "delete"}, {"forwarddelete", "delete"}, {"contextmenu", "menu"},
    {"section", "intlbackslash"}, {"playpause", "mediaplaypause"}, {"stop", "mediastop"},
    {"nexttrack", "mediatracknext"}, {"prevtrack", "mediatrackprevious"}, {"keypadmultiply", "numpad *"},
    {"keypadplus", "numpad +"}, {"keypadminus", "numpad -"}, {"keypaddecimal", "numpad ."},
    {"keypaddivide", "numpad /"}, {"keypadenter", "numpadenter"}, {"keypad0", "numpad 0"}, {"keypad1", "numpad 1"},
    {"keypad2", "numpad 2"}, {"keypad3", "numpad 3"}, {"keypad4", "numpad 4"}, {"keypad5", "numpad 5"},
    {"keypad6", "numpad 6"}, {"keypad7", "numpad 7"}, {"keypad8", "numpad 8"}, {"keypad9", "numpad 9"},
};
// clang-format on

using Modifier = bool Shortcut::*;

// Gives a pointer to the member that the word stands for, or null if it is no modifier. One lookup
// thus serves both to set a flag when parsing and to read it when writing. The comparison is
// exact, so the word must already be in lower case and trimmed.
Modifier modifier_named(std::string_view word) {
    if (word == "ctrl" || word == "control") return &Shortcut::ctrl;
    if (word == "alt" || word == "option") return &Shortcut::alt;
    if (word == "shift") return &Shortcut::shift;
    for (const std::string_view name : {"super", "meta", "cmd", "command", "win", "windows"}) {
        if (word == name) return &Shortcut::super;
    }
    return nullptr;
}

std::optional<ShortcutKey> key_named(std::string_view name) {
    // The loop runs on after a match, which does no harm because no proper name is itself an
    // alias.
    for (const auto& [alias, proper] : kAliases) {
        if (name == alias) name = proper;
    }
    // Names are the key to the table and must stay unique. Virtual-key codes are not: "enter" and
    // "numpadenter" share 0x0D and differ in their event codes.
    const auto key = std::ranges::find(kKeys, name, &ShortcutKey::name);
    // The copy's name views a literal in the table and not the text searched for, so it stays
    // valid after the parsed text is gone.
    return key == std::end(kKeys) ? std::nullopt : std::optional(*key);
}

}  // namespace

bool is_modifier_word(std::string_view word) {
    return modifier_named(word) != nullptr;
}

// "Ctrl+Numpad +" becomes "ctrl+keypadplus", which splits into two words; the alias then leads
// back to the key "numpad +", with event code 78. Without the replacement the split would cut that
// key's name in two.
Result<Shortcut> parse_shortcut(std::string_view text) {
    // The one name that holds the separator.
    const std::string words = replace_all(to_lower(text), "numpad +", "keypadplus");
    Shortcut shortcut;
    for (const std::string_view piece : split(words, '+')) {
        const std::string_view word = trim(piece);
        if (const Modifier modifier = modifier_named(word)) {
            // Naming a modifier twice changes nothing: "ctrl+control+a" equals "ctrl+a".
            shortcut.*modifier = true;
            continue;
        }
        // Catches input such as "ctrl+ +a", which would otherwise be reported as an unknown key
        // without a name.
        if (word.empty()) return fail("a key name is empty");
        const auto key = key_named(word);
        if (!key) return fail("unknown key '{}'", word);
        // An empty name marks a key not yet set, which works because no key in the table has one.
        // Even the same key twice, as in "a+a", is refused.
        if (!shortcut.key.name.empty()) return fail("more than one main key");
        shortcut.key = *key;
    }
    // Modifiers alone, such as "ctrl+shift", end here.
    if (shortcut.key.name.empty()) return fail("no main key");
    return shortcut;
}

// The order of modifiers is fixed and aliases are gone: "Shift+Control+Return" comes back as
// "ctrl+shift+enter".
std::string to_string(const Shortcut& shortcut) {
    std::string text;
    for (const std::string_view word : {"ctrl", "alt", "shift", "super"}) {
        // The lookup's result is used without a null check, so every word in this list must be one
        // that modifier_named knows.
        if (shortcut.*modifier_named(word)) text.append(word).append("+");
    }
    // A shortcut whose key was never set gives text that parse_shortcut refuses.
    return text.append(shortcut.key.name);
}

}  // namespace quenlix::platform
