#include "platform/keyboard_state.h"

#include <cstdlib>

#include <gtest/gtest.h>

#include "support/platform/linux/child_process.h"

namespace quenlix::testing {
namespace {

TEST(KeyboardState, TellsWhetherAnyKeyIsDownOnceThereIsADisplay) {
    const auto keyboard = platform::create_keyboard_state();
    setenv("DISPLAY", ":none", 1);
    EXPECT_EQ(keyboard->is_any_key_down(), std::nullopt);

    const VirtualDisplay display;
    EXPECT_EQ(keyboard->is_any_key_down(), false);
    output_of({"xdotool", "keydown", "ctrl+shift+space"});
    EXPECT_EQ(keyboard->is_any_key_down(), true);
    output_of({"xdotool", "keyup", "space"});
    EXPECT_EQ(keyboard->is_any_key_down(), true) << "the modifiers are still down";
    output_of({"xdotool", "keyup", "ctrl+shift"});
    EXPECT_EQ(keyboard->is_any_key_down(), false);
}

}  // namespace
}  // namespace quenlix::testing
