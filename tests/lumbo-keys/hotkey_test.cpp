/*
 * Checks how hotkey texts are read and spelled, and when held modifiers match wanted ones. The
 * table fixes the accepted spellings and the error messages, and the loops send every key and
 * every set of modifiers through to_string and parse_hotkey.
 */
#include "lumbo_keys/hotkey.h"

#include <gtest/gtest.h>

#include "base/text.h"

namespace lumbo_keys {
namespace {

using enum Modifiers;

// Folds both outcomes into one string, so that a table row can expect either a spelling or an
// error.
std::string parsed(std::string_view text) {
    const auto hotkey = parse_hotkey(text);
    return hotkey ? to_string(*hotkey) : hotkey.error().message();
}

TEST(Hotkey, ParsesOrSaysWhyNot) {
    constexpr auto kEmpty = "Hotkey cannot be empty (must have at least a key or modifiers)";
    // Empty parts between plus signs are skipped, which is why "keypad+" is read as the unknown
    // key "keypad". A modifier named both with and without a side loses the side: lctrl and ctrl
    // give Ctrl.
    const std::pair<const char*, const char*> cases[] = {
        {" SPACE + shift +\u00a0Control", "Ctrl+Shift+Space"},
        {"+ctrl++shift+", "Ctrl+Shift"},
        {"windows_right+shift+lctrl+function", "CtrlLeft+Shift+CmdRight+Fn"},
        {"lctrl+ctrl+num7", "Ctrl+7"},
        {"altgr+e", "OptRight+E"},
        {"roption+superleft+backspace", "OptRight+CmdLeft+Delete"},
        {"英数", "Eisu"},
        {"keypad*", "KeypadMultiply"},
        {"", kEmpty},
        {" + +", kEmpty},
        {"ctrl+a+B", "Invalid hotkey format: Multiple keys specified: already have a key, found 'B'"},
        {"ctrl+lwin", "Unknown key: lwin"},
        {"ctrl+ Foo", "Unknown key: Foo"},
        {"ctrl_", "Unknown key: ctrl_"},
        {"keypad+", "Unknown key: keypad"},
        {"f25", "Unknown key: f25"},
    };
    for (const auto& [text, expected] : cases) EXPECT_EQ(parsed(text), expected) << text;
}

TEST(Hotkey, EveryDisplayTextParsesBack) {
    // Keys are reached by counting on from Key::A, so this pins how many the loop covers.
    ASSERT_EQ(kKeyCount, 126u);
    for (std::size_t index = 0; index < kKeyCount; ++index) {
        const Hotkey hotkey{{}, key_after(Key::A, index)};
        // A text that fails to parse becomes the empty hotkey, which differs from each one tested
        // here, so the failure shows.
        EXPECT_EQ(parse_hotkey(to_string(hotkey)).value_or(Hotkey{}), hotkey) << to_string(hotkey);
    }
    // Covers all 511 combinations of the nine modifier bits; 0 is left out because a hotkey
    // without key and modifiers cannot be parsed.
    for (std::uint32_t bits = 1; bits < 0x200; ++bits) {
        const Hotkey hotkey{Modifiers{bits}};
        EXPECT_EQ(parse_hotkey(to_string(hotkey)).value_or(Hotkey{}), hotkey) << to_string(hotkey);
    }
}

// The shortcut editor stores what the capture reports: lower-case key names, and modifiers by side.
TEST(Hotkey, EveryNameThatTheEditorStoresParses) {
    for (std::size_t index = 0; index < kKeyCount; ++index) {
        const Key key = key_after(Key::A, index);
        const std::string text = "ctrl_left+alt_right+shift_left+super_right+" + quenlix::to_lower(to_string(key));
        EXPECT_EQ(parse_hotkey(text).value_or(Hotkey{}), (Hotkey{CtrlLeft | OptRight | ShiftLeft | CmdRight, key}))
            << text;
    }
    EXPECT_EQ(parsed("ctrl_right+alt_left+shift_right+super_left"), "CtrlRight+OptLeft+ShiftRight+CmdLeft");
}

TEST(Hotkey, ModifiersMatchBySideAndAllowNoExtras) {
    // A modifier without a side matches either side, whichever of the two arguments it stands in.
    EXPECT_TRUE(modifiers_match(Ctrl, CtrlRight));
    EXPECT_TRUE(modifiers_match(CtrlLeft, Ctrl));
    EXPECT_FALSE(modifiers_match(CtrlLeft, CtrlRight));
    EXPECT_FALSE(modifiers_match(CtrlLeft | ShiftLeft, CtrlLeft | ShiftLeft | OptLeft));
    // No modifiers wanted means none may be held, and Fn counts like the others.
    EXPECT_FALSE(modifiers_match({}, Fn));
    EXPECT_FALSE(modifiers_match(Fn, {}));
}

}  // namespace
}  // namespace lumbo_keys
