#include <gmock/gmock.h>

#include "shortcut/shortcuts.h"
#include "support/platform/linux/child_process.h"
#include "support/recorded_events.h"
#include "support/results.h"
#include "support/test_settings.h"
// Last, because Xlib's macros take common names.
#include "focused_window.h"

namespace quenlix::testing {
namespace {

using enum KeyboardImplementation;

class RealKeyboard : public ::testing::Test {
protected:
    void start(KeyboardImplementation implementation, const std::string& shortcut) {
        settings.set(&AppSettings::keyboard_implementation, implementation);
        settings.set(&AppSettings::post_process_enabled, false);
        shortcuts.initialize_shortcuts();
        ASSERT_TRUE(must(shortcuts.change_binding(kTranscribeBindingId, shortcut)).success);
    }

    /// Waits until the handler has heard exactly this: "+" for a press, "-" for a release.
    ::testing::AssertionResult has_heard(std::string_view expected) {
        if (eventually([&] { return heard.copy() == expected; }, 20s)) return ::testing::AssertionSuccess();
        return ::testing::AssertionFailure() << "heard " << heard.copy();
    }

    VirtualDisplay display;
    FocusedWindow window;
    TestSettings settings;
    RecordedEvents events;
    Guarded<std::string> heard;
    Shortcuts shortcuts{settings, events,
                        [this](const auto&, const auto&, bool pressed) { *heard.lock() += pressed ? '+' : '-'; }};
};

class EitherBackend : public RealKeyboard, public ::testing::WithParamInterface<KeyboardImplementation> {
protected:
    void SetUp() override { start(GetParam(), "ctrl+space"); }
};

INSTANTIATE_TEST_SUITE_P(, EitherBackend, ::testing::Values(QuenKeys, GlobalShortcut),
                         [](const auto& each) { return std::string(name_of(each.param)); });

TEST_P(EitherBackend, TheWindowSeesEverythingButTheShortcut) {
    window.send("+Control_R +space -space +space -space -Control_R +space -space");
    EXPECT_EQ(window.received(), "+Control_R -Control_R +space -space");
    window.send("+Control_L +Shift_L +space -space -Shift_L -Control_L");
    EXPECT_EQ(window.received(), "+Control_L +Shift_L +space -space -Shift_L -Control_L");

    window.send("+Caps_Lock -Caps_Lock +Num_Lock -Num_Lock");
    window.received();
    window.send("+Control_L +space -space -Control_L");
    EXPECT_EQ(window.received(), "+Control_L -Control_L");
    EXPECT_TRUE(has_heard("+-+-+-"));

    shortcuts.suspend_all_shortcuts();
    window.send("+Control_L +space -space -Control_L");
    EXPECT_EQ(window.received(), "+Control_L +space -space -Control_L");
}

TEST_P(EitherBackend, APasteArrivesWhileTheShortcutIsHeldAndDoesNotReleaseIt) {
    window.send_from_keyboard("+Control_L +space");
    window.send("+Control_L +v -v -Control_L +h -h");
    EXPECT_THAT(window.received(), ::testing::HasSubstr("+v -v -Control_L +h -h"));
    EXPECT_TRUE(has_heard("+"));
    window.send_from_keyboard("-space -Control_L");
    EXPECT_TRUE(has_heard("+-"));
}

TEST_P(EitherBackend, TheHeldKeyNeverRepeatsIntoTheWindow) {
    window.repeat_rapidly();
    // The pauses only give the key time to repeat; the outcome must be the same without them.
    window.send_from_keyboard("+Control_L +space");
    std::this_thread::sleep_for(100ms);
    window.send_from_keyboard("-Control_L");
    std::this_thread::sleep_for(200ms);
    window.stop_repeating();
    window.send_from_keyboard("-space");
    EXPECT_THAT(window.received(), ::testing::Not(::testing::HasSubstr("+space")));
    EXPECT_TRUE(has_heard("+-"));

    window.send("+space -space");
    EXPECT_EQ(window.received(), "+space -space");
}

TEST_P(EitherBackend, AKeyThatIsUnregisteredWhileHeldStaysHidden) {
    window.send("+Control_L +space");
    ASSERT_TRUE(has_heard("+"));
    shortcuts.suspend_all_shortcuts();
    window.send("-space -Control_L");
    EXPECT_EQ(window.received(), "+Control_L -Control_L");
}

TEST_F(RealKeyboard, TheHookTellsTheSidesApart) {
    start(QuenKeys, "alt_right+a");
    window.send("+Alt_L +a -a -Alt_L +Alt_R +a -a -Alt_R");
    EXPECT_EQ(window.received(), "+Alt_L +a -a -Alt_L +Alt_R -Alt_R");
    EXPECT_TRUE(has_heard("+-"));
}

TEST_F(RealKeyboard, TheHookTakesModifiersAlone) {
    start(QuenKeys, "ctrl+super");
    window.send("+Control_L +Super_L -Super_L -Control_L +Super_L +Control_R -Control_R -Super_L");
    EXPECT_EQ(window.received(), "+Control_L -Control_L +Super_L -Super_L");
    EXPECT_TRUE(has_heard("+-+-"));
}

TEST_F(RealKeyboard, TheHookTakesMouseButtons) {
    start(QuenKeys, "mouse4");
    window.send("+Button8 -Button8");
    EXPECT_TRUE(has_heard("+-"));
    window.send("+Button2 -Button2");
    EXPECT_EQ(window.received(), "+Button2 -Button2");
}

TEST_F(RealKeyboard, TheHookFollowsAChangeOfLayout) {
    start(QuenKeys, "z");
    output_of({"setxkbmap", "de"});
    FocusedWindow german;
    EXPECT_TRUE(eventually([&] {
        german.send("+z -z");
        return german.received().empty();
    }));
}

TEST_F(RealKeyboard, TheServiceReportsAShortcutOfAnotherProgram) {
    start(GlobalShortcut, "f8");
    window.grab("F9");
    EXPECT_EQ(must(shortcuts.change_binding(kTranscribeBindingId, "f9")).error,
              "Failed to register shortcut: Couldn't register shortcut 'f9': another program has registered it");
    window.send("+F8 -F8");
    EXPECT_TRUE(has_heard("+-"));
}

TEST_F(RealKeyboard, ACaptureReportsEveryKeyAndHidesNone) {
    start(QuenKeys, "ctrl+shift+a");
    must(shortcuts.start_quen_keys_recording());
    constexpr std::string_view kStrokes = "+Control_L +Control_R +Shift_L +a -a -Shift_L -Control_R -Control_L";
    window.send(kStrokes);
    EXPECT_EQ(window.received(), kStrokes);

    ASSERT_TRUE(eventually([&] { return events.all().size() >= 8; }));
    const auto payloads = events.payloads("quen-keys-event");
    EXPECT_EQ(to_json_text(payloads[3]),
              R"({"modifiers":["ctrl"],"key":"a","is_key_down":true,"hotkey_string":"ctrl+shift_left+a"})");
    EXPECT_EQ(to_json_text(payloads[7]), R"({"modifiers":[],"key":null,"is_key_down":false,"hotkey_string":""})");
    EXPECT_EQ(heard.copy(), "");
}

}  // namespace
}  // namespace quenlix::testing
