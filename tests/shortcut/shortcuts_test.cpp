#include "shortcut/shortcuts.h"

#include <gmock/gmock.h>

#include "base/text.h"
#include "support/captured_log.h"
#include "support/eventually.h"
#include "support/recorded_events.h"
#include "support/results.h"
#include "support/test_settings.h"

namespace quenlix::testing {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;
using enum KeyboardImplementation;

/// What the fake back ends hold: "Ctrl+Space" for the hook, "ctrl+space" for the service.
using Held = Guarded<std::set<std::string>>;

struct FakeHook final : lumbo_keys::EventSource {
    explicit FakeHook(Held& held) : held(held) {}

    void intercept(const std::set<lumbo_keys::Hotkey>& hotkeys) override {
        const auto texts = held.lock();
        for (const auto& hotkey : std::exchange(current, hotkeys)) texts->erase(to_string(hotkey));
        for (const auto& hotkey : hotkeys) texts->insert(to_string(hotkey));
    }

    Held& held;
    std::set<lumbo_keys::Hotkey> current;
};

struct FakeService final : platform::GlobalShortcuts {
    explicit FakeService(Held& held) : held(held) {}

    Result<void> add(const platform::Shortcut& shortcut) override {
        held.lock()->insert(to_string(shortcut));
        return {};
    }
    Result<void> remove(const platform::Shortcut& shortcut) override {
        held.lock()->erase(to_string(shortcut));
        return {};
    }

    Held& held;
};

class ShortcutsTest : public ::testing::Test {
protected:
    Result<std::unique_ptr<lumbo_keys::EventSource>> start_hook() {
        if (!hook_works) return fail("no hook");
        return std::make_unique<FakeHook>(held);
    }

    void enable_post_processing(bool enabled) {
        settings.set(&AppSettings::post_process_enabled, enabled);
        shortcuts.sync_post_process_shortcut();
    }

    std::string stored(const std::string& id) { return settings.get_settings().bindings.at(id).current_binding; }

    void SetUp() override { settings.set(&AppSettings::post_process_enabled, false); }

    CapturedLog log;
    TestSettings settings;
    RecordedEvents events;
    Held held;
    bool hook_works = true;
    Shortcuts shortcuts{
        settings,
        events,
        [](const auto&...) {},
        {[this](auto&) { return start_hook(); }, [this](auto) { return std::make_unique<FakeService>(held); }}};
};

TEST_F(ShortcutsTest, ThePostProcessingBindingIsRegisteredOnlyWhileItIsOn) {
    shortcuts.initialize_shortcuts();
    EXPECT_TRUE(must(shortcuts.change_binding(kPostProcessBindingId, " alt+p")).success);
    EXPECT_EQ(error_of(shortcuts.change_binding(kPostProcessBindingId, "x+y+z")),
              "Invalid shortcut for QuenKeys: Invalid hotkey format: Multiple keys specified: already have a key, "
              "found 'y'");
    EXPECT_EQ(stored(kPostProcessBindingId), " alt+p");
    shortcuts.suspend_all_shortcuts();
    EXPECT_THAT(held.copy(), IsEmpty());
    shortcuts.resume_all_shortcuts();
    EXPECT_THAT(held.copy(), ElementsAre("Ctrl+Shift+Space"));

    enable_post_processing(true);
    EXPECT_THAT(held.copy(), ElementsAre("Ctrl+Shift+Space", "Opt+P"));
    enable_post_processing(false);
    EXPECT_TRUE(must(shortcuts.reset_binding(kPostProcessBindingId)).success);
    EXPECT_THAT(held.copy(), ElementsAre("Ctrl+Shift+Space"));
}

TEST_F(ShortcutsTest, ARefusedChangeLeavesEverythingAsItWas) {
    shortcuts.initialize_shortcuts();
    enable_post_processing(true);
    EXPECT_EQ(error_of(shortcuts.change_binding(kTranscribeBindingId, " ")), "Binding cannot be empty");
    EXPECT_EQ(error_of(shortcuts.reset_binding("other")), "Binding with id 'other' not found");
    EXPECT_EQ(must(shortcuts.change_binding("other", "f9")).error, "Binding with id 'other' not found in defaults");
    EXPECT_EQ(must(shortcuts.change_binding(kTranscribeBindingId, "space+ctrl")).error,
              "Failed to register shortcut: Failed to register hotkey: Hotkey already registered: Ctrl+Space "
              "(id: HotkeyId(1))");
    EXPECT_THAT(held.copy(), ElementsAre("Ctrl+Shift+Space", "Ctrl+Space"));

    must(shortcuts.change_keyboard_implementation("global_shortcut"));
    EXPECT_EQ(must(shortcuts.change_binding(kTranscribeBindingId, "space+ctrl")).error,
              "Failed to register shortcut: Shortcut 'space+ctrl' is already in use");
    EXPECT_THAT(held.copy(), ElementsAre("ctrl+shift+space", "ctrl+space"));
    EXPECT_EQ(stored(kTranscribeBindingId), "ctrl+shift+space");
}

TEST_F(ShortcutsTest, ABindingNeverUnregistersAnothersShortcut) {
    settings.set(&AppSettings::keyboard_implementation, GlobalShortcut);
    shortcuts.initialize_shortcuts();
    must(shortcuts.change_binding(kTranscribeBindingId, "ctrl+space"));
    enable_post_processing(true);
    enable_post_processing(false);
    EXPECT_THAT(held.copy(), ElementsAre("ctrl+space"));
}

TEST_F(ShortcutsTest, ASwitchMovesEachBindingOnceAndResetsWhatDoesNotFit) {
    settings.set(&AppSettings::keyboard_implementation, GlobalShortcut);
    shortcuts.initialize_shortcuts();
    must(shortcuts.change_keyboard_implementation("lumbo_keys"));
    EXPECT_THAT(held.copy(), ElementsAre("Ctrl+Shift+Space"));
    EXPECT_FALSE(log.contains("Failed to register"));

    must(shortcuts.change_binding(kTranscribeBindingId, "ctrl_right"));
    must(shortcuts.change_keyboard_implementation("quen_keys"));
    EXPECT_THAT(must(shortcuts.change_keyboard_implementation("other")).reset_bindings, ElementsAre("transcribe"));
    EXPECT_THAT(held.copy(), ElementsAre("ctrl+shift+space"));
    EXPECT_EQ(stored(kTranscribeBindingId), "ctrl+shift+space");
    EXPECT_EQ(to_json_text(events.payloads("settings-changed")),
              R"([{"setting":"keyboard_implementation","value":"lumbo_keys","reset_bindings":[]},)"
              R"({"setting":"keyboard_implementation","value":"other","reset_bindings":["transcribe"]}])");
}

TEST_F(ShortcutsTest, TheSettingsAreLoggedAtEveryStartOfABackEnd) {
    const auto times_logged = [&] {
        const std::string text = log.text();
        return std::ranges::count_if(split(text, '\n'),
                                     [](auto line) { return line.starts_with("Loaded settings: "); });
    };
    shortcuts.initialize_shortcuts();
    EXPECT_EQ(times_logged(), 2);
    must(shortcuts.change_keyboard_implementation("global_shortcut"));
    EXPECT_EQ(times_logged(), 3);
    must(shortcuts.change_keyboard_implementation("quen_keys"));
    EXPECT_EQ(times_logged(), 4);
}

TEST_F(ShortcutsTest, FallsBackWhenTheHookCannotStart) {
    hook_works = false;
    shortcuts.initialize_shortcuts();
    EXPECT_EQ(settings.get_settings().keyboard_implementation, GlobalShortcut);
    EXPECT_THAT(held.copy(), ElementsAre("ctrl+shift+space"));

    EXPECT_EQ(error_of(shortcuts.change_keyboard_implementation("quen_keys")),
              "Failed to initialize QuenKeys: no hook. Reverted to GlobalShortcut.");
    EXPECT_EQ(settings.get_settings().keyboard_implementation, GlobalShortcut);
    EXPECT_THAT(held.copy(), ElementsAre("ctrl+shift+space"));
    EXPECT_THAT(events.names(), IsEmpty());
}

TEST_F(ShortcutsTest, TheCancelKeyIsGivenUpWhateverHasChangedMeanwhile) {
    shortcuts.initialize_shortcuts();
    shortcuts.set_cancel_shortcut_wanted(true);
    ASSERT_TRUE(eventually([&] { return held.lock()->contains("Escape"); }));

    must(shortcuts.change_binding(kCancelBindingId, "not a key"));
    must(shortcuts.change_keyboard_implementation("global_shortcut"));
    EXPECT_THAT(held.copy(), ElementsAre("Escape", "ctrl+shift+space"));
    shortcuts.set_cancel_shortcut_wanted(false);
    EXPECT_TRUE(eventually([&] { return !held.lock()->contains("Escape"); }));

    shortcuts.set_cancel_shortcut_wanted(true);
    EXPECT_TRUE(eventually([&] { return log.contains("Failed to register cancel shortcut: Failed to parse"); }));
}

TEST_F(ShortcutsTest, BindingsAreSuspendedExactlyWhileACaptureRuns) {
    EXPECT_EQ(error_of(shortcuts.start_quen_keys_recording()), "QuenKeysState not initialized");
    shortcuts.initialize_shortcuts();
    must(shortcuts.start_quen_keys_recording());
    EXPECT_EQ(error_of(shortcuts.start_quen_keys_recording()), "Already recording");
    EXPECT_THAT(held.copy(), IsEmpty());
    must(shortcuts.stop_quen_keys_recording());
    EXPECT_THAT(held.copy(), ElementsAre("Ctrl+Shift+Space"));

    hook_works = false;
    EXPECT_EQ(error_of(shortcuts.start_quen_keys_recording()), "Failed to create keyboard listener: no hook");
    EXPECT_THAT(held.copy(), ElementsAre("Ctrl+Shift+Space"));

    must(shortcuts.change_keyboard_implementation("global_shortcut"));
    EXPECT_EQ(error_of(shortcuts.stop_quen_keys_recording()), "quen-keys is not the active keyboard implementation");
}

}  // namespace
}  // namespace quenlix::testing
