/*
 * Checks which key an X11 keycode is taken for, given the symbols that the layout puts on it. A
 * Latin letter decides by itself, so code 24 is A on a French layout although a US layout has Q
 * there; for other symbols the position decides, so the Russian code 55 is V.
 */
#include "lumbo_keys/platform/linux/keymap.h"

#include <gtest/gtest.h>

#include <X11/keysym.h>

namespace lumbo_keys::x11 {
namespace {

TEST(Keymap, LettersFollowTheLayoutAndOtherKeysTheirPlace) {
    const std::pair<InputTap::KeySymbols, Key> cases[] = {
        {{24, XK_a, XK_A}, Key::A},                        // French
        {{47, XK_m, XK_M}, Key::M},                        // French
        {{10, XK_ampersand, XK_1}, Key::Num1},             // French
        {{21, XK_dead_acute, XK_dead_grave}, Key::Equal},  // German
        {{55, XK_Cyrillic_em, XK_Cyrillic_EM}, Key::V},    // Russian
        {{79, XK_KP_Home, XK_KP_7}, Key::Keypad7},
    };
    for (const auto& [symbols, key] : cases) {
        EXPECT_EQ(Keymap::of({&symbols, 1}).keys.at({Control::Kind::Key, symbols.code}), key) << symbols.code;
    }
}

}  // namespace
}  // namespace lumbo_keys::x11
