#include <gtest/gtest.h>

#include "base/text.h"
#include "shortcut/global_shortcut_impl.h"

namespace quenlix {
namespace {

std::string validated(std::string_view text) {
    const auto shortcut = validate_shortcut_for_global_service(text);
    return shortcut ? to_string(*shortcut) : shortcut.error();
}

TEST(GlobalService, ValidatesInWordsForTheSettingsPage) {
    const std::pair<const char*, const char*> cases[] = {
        {" Escape + WIN+option", "alt+super+esc"},
        {"numpad ++shift", "shift+numpad +"},
        {"  ", "Shortcut cannot be empty"},
        {"ctrl+fn+nonsense", "The 'fn' key is not supported by the global-shortcut service"},
        {"ctrl+shift",
         "Global shortcuts must include a main key (letter, number, F-key, etc.) in addition to modifiers"},
        {"ctrl++", "Failed to parse shortcut 'ctrl++': a key name is empty"},
        {"a+b", "Failed to parse shortcut 'a+b': more than one main key"},
        {"ctrl_left+a", "Failed to parse shortcut 'ctrl_left+a': unknown key 'ctrl_left'"},
    };
    for (const auto& [text, expected] : cases) EXPECT_EQ(validated(text), expected);
}

TEST(GlobalService, AcceptsTheNamesOfTheShortcutEditor) {
    constexpr std::string_view kNames =
        "a|z|0|9|f1|f24|numpad 0|numpad 9|capslock|tab|enter|space|backspace|delete|esc|up|down|left|right|home|end|"
        "pageup|pagedown|insert|printscreen|scrolllock|pause|menu|numpad *|numpad +|numpad -|numpad .|numpad /|numlock|"
        ";|=|,|-|.|/|`|[|\\|]|'|numpadenter|intlbackslash|mediaplaypause|audiovolumemute|browserback";
    for (const std::string_view name : split(kNames, '|')) {
        const std::string text = fmt::format("ctrl+alt+shift+super+{}", name);
        EXPECT_EQ(validated(text), text);
    }
}

}  // namespace
}  // namespace quenlix
