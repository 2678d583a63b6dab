/*
 * Feeds key and modifier events by hand into the hook behind a HotkeyManager and checks two
 * results of each: the verdict, which comes back at once, and the hotkey changes, which are
 * collected afterwards through the manager. What is held carries over from one feed to the next,
 * so the order of the calls within a test is part of what it checks. The last test drives a
 * HookContext directly, without a manager, and looks at the raw key events.
 */
#include <gmock/gmock.h>

#include "lumbo_keys/manager.h"
#include "support/results.h"

namespace lumbo_keys {
namespace {

using quenlix::testing::must;
using ::testing::ElementsAre;
using ::testing::IsEmpty;
using enum HotkeyState;
using enum Key;
using enum Modifiers;
using enum Motion;
using enum Verdict;

/// A manager whose hook the test feeds by hand.
class HookTest : public ::testing::Test {
protected:
    HotkeyId add(std::string_view text) { return must(manager.register_hotkey(must(parse_hotkey(text)))); }

    Verdict feed(Key key, Motion motion) { return hook->on_key(key, motion); }
    Verdict feed(Modifiers flag, Motion motion) { return hook->on_modifier(flag, motion); }

    /// The next changes that are already due.
    std::vector<HotkeyEvent> changes() {
        // With the stop requested beforehand, receive returns instead of waiting for a change, so
        // a test can also assert that there is none.
        std::stop_source no_waiting;
        no_waiting.request_stop();
        return manager.receive(no_waiting.get_token());
    }

    // Must stay declared before manager: the callback in manager's initializer sets this pointer,
    // and a later member's own initializer would reset it to null.
    HookContext* hook = nullptr;
    HotkeyManager manager{must(KeyboardListener::start([this](HookContext& context) {
        hook = &context;
        return std::make_unique<EventSource>();
    }))};
};

TEST_F(HookTest, SwallowsTheKeyOfAHotkeyAndReportsItOnce) {
    const HotkeyId id = add("ctrl+space");
    // Must stay silent below, because Ctrl is held when Space goes down and a hotkey allows no
    // extra modifiers.
    add("space");
    EXPECT_EQ(feed(CtrlLeft, Press), Pass);
    EXPECT_EQ(feed(Space, Press), Swallow);
    EXPECT_THAT(changes(), ElementsAre(HotkeyEvent{id, Pressed}));

    // A repeat of the held key is swallowed without a second Pressed, and an extra modifier that
    // comes and goes does not release the hotkey.
    EXPECT_EQ(feed(Space, Press), Swallow);
    feed(ShiftLeft, Press);
    feed(ShiftLeft, Release);
    EXPECT_THAT(changes(), IsEmpty());

    EXPECT_EQ(feed(Space, Release), Swallow);
    EXPECT_THAT(changes(), ElementsAre(HotkeyEvent{id, Released}));
}

TEST_F(HookTest, LosingAModifierReleasesTheHotkey) {
    const HotkeyId id = add("ctrl+space");
    feed(CtrlRight, Press);
    feed(Space, Press);
    changes();
    EXPECT_EQ(feed(CtrlRight, Release), Pass);
    EXPECT_THAT(changes(), ElementsAre(HotkeyEvent{id, Released}));
    // The held key's repeats would type into the focused window.
    EXPECT_EQ(feed(Space, Press), Swallow);
    EXPECT_THAT(changes(), IsEmpty());
    // Letting go of Space ends the swallowing, so the next press, now without Ctrl, is ordinary
    // typing.
    EXPECT_EQ(feed(Space, Release), Pass);
    EXPECT_EQ(feed(Space, Press), Pass);
}

TEST_F(HookTest, AHotkeyOfModifiersAloneIgnoresOtherKeys) {
    const HotkeyId id = add("ctrl+shift");
    feed(CtrlLeft, Press);
    // Only the press that completes the combination is swallowed; Ctrl went down before it and was
    // passed on.
    EXPECT_EQ(feed(ShiftLeft, Press), Swallow);
    EXPECT_THAT(changes(), ElementsAre(HotkeyEvent{id, Pressed}));
    EXPECT_EQ(feed(A, Press), Pass);
    EXPECT_EQ(feed(A, Release), Pass);
    EXPECT_THAT(changes(), IsEmpty());
    EXPECT_EQ(feed(ShiftLeft, Release), Pass);
    EXPECT_THAT(changes(), ElementsAre(HotkeyEvent{id, Released}));
}

TEST_F(HookTest, AReleaseIsPassedOnWheneverAPressWas) {
    add("ctrl");
    add("ctrl+space");
    EXPECT_EQ(feed(Space, Press), Pass);
    EXPECT_EQ(feed(CtrlLeft, Press), Swallow);
    // Space was already down when Ctrl joined it, so this repeat is the first press that matches
    // ctrl+space.
    EXPECT_EQ(feed(Space, Press), Swallow);
    // The focused window saw the first press of Space, so it must see the release too, or the key
    // would stay down for it.
    EXPECT_EQ(feed(Space, Release), Pass);

    EXPECT_EQ(feed(ShiftLeft, Press), Pass);
    EXPECT_EQ(feed(ShiftLeft, Release), Pass);
}

TEST_F(HookTest, OurOwnPasteNeitherPressesNorReleasesAHotkey) {
    const HotkeyId id = add("ctrl+space");
    // Would report a change if the Shift of our own paste, or the resync that finds it held,
    // counted as the user's.
    add("shift");
    EXPECT_EQ(hook->on_own_modifier(ShiftLeft, Press), Pass);
    hook->resync_modifiers(ShiftLeft);
    EXPECT_EQ(hook->on_own_modifier(ShiftLeft, Release), Pass);

    hook->on_own_modifier(CtrlLeft, Press);
    feed(CtrlLeft, Press);
    feed(Space, Press);
    // The user holds Ctrl as well, so the release of our own must not reach the window or end the
    // hotkey.
    EXPECT_EQ(hook->on_own_modifier(CtrlLeft, Release), Swallow);
    EXPECT_THAT(changes(), ElementsAre(HotkeyEvent{id, Pressed}));
    EXPECT_THAT(changes(), IsEmpty());
    EXPECT_EQ(feed(CtrlLeft, Release), Pass);
}

TEST_F(HookTest, OurOwnModifiersCountOnlyForTheUsersKeys) {
    const HotkeyId id = add("ctrl+shift+space");
    add("ctrl");
    // The user starts the next dictation while the paste holds Ctrl, which the user's press of Ctrl cannot add to.
    EXPECT_EQ(hook->on_own_modifier(CtrlLeft, Press), Pass);
    EXPECT_THAT(changes(), IsEmpty());
    feed(ShiftLeft, Press);
    feed(Space, Press);
    EXPECT_THAT(changes(), ElementsAre(HotkeyEvent{id, Pressed}));
    // Here the user does not hold Ctrl, so our release goes through, unlike in the test above; the
    // hotkey still lasts until the user lets go of Shift.
    EXPECT_EQ(hook->on_own_modifier(CtrlLeft, Release), Pass);
    EXPECT_THAT(changes(), IsEmpty());
    feed(ShiftLeft, Release);
    EXPECT_THAT(changes(), ElementsAre(HotkeyEvent{id, Released}));
}

TEST_F(HookTest, MasksTheMenuOncePerHold) {
    add("win+space");
    // The second round shows that releasing the Windows key rearms the mask; within one hold the
    // second press of Space is a plain Swallow.
    for (int hold = 0; hold < 2; ++hold) {
        feed(CmdLeft, Press);
        EXPECT_EQ(feed(Space, Press), SwallowAndMask);
        EXPECT_EQ(feed(Space, Release), Swallow);
        EXPECT_EQ(feed(Space, Press), Swallow);
        feed(Space, Release);
        feed(CmdLeft, Release);
    }
}

TEST_F(HookTest, IdsAreNeverReusedAndARemovedHotkeyFallsSilent) {
    const HotkeyId first = add("f9");
    EXPECT_EQ(manager.register_hotkey({{}, F9}).error().message(), "Hotkey already registered: F9 (id: HotkeyId(0))");
    feed(F9, Press);
    changes();

    must(manager.unregister_hotkey(first));
    EXPECT_EQ(manager.unregister_hotkey(first).error().message(), "Hotkey with id HotkeyId(0) not found");
    // The hotkey went away while its key was down: the release passes and no Released follows.
    EXPECT_EQ(feed(F9, Release), Pass);
    EXPECT_THAT(changes(), IsEmpty());
    // The refused duplicate above used up no id, so the next one is 1.
    EXPECT_EQ(add("f9"), HotkeyId{1});
}

TEST(HookContext, ReportsChangesOnlyAndMendsLostReleases) {
    const BlockingSet nothing;
    std::vector<KeyEvent> events;
    HookContext hook(nothing, [&](const KeyEvent& event) { events.push_back(event); });

    hook.on_key(MouseLeft, Press);
    hook.on_modifier(ShiftLeft, Press);
    hook.on_modifier(ShiftLeft, Press);
    hook.on_altgr_control(Press);
    // The resync is told what is really held. Shift is not among it, so its lost release is
    // reported; the right Alt is taken over without an event, and Ctrl is left out because AltGr
    // produced it.
    hook.resync_modifiers(CtrlLeft | OptRight);
    hook.on_key(MouseRight, Press);

    // The bare left click and the repeated Shift leave no trace, while the right click is reported
    // with the modifier held at that time.
    EXPECT_THAT(events, ElementsAre(KeyEvent{ShiftLeft, {}, true, ShiftLeft}, KeyEvent{{}, {}, false, ShiftLeft},
                                    KeyEvent{OptRight, MouseRight, true}));
}

}  // namespace
}  // namespace lumbo_keys
