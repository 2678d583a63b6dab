/*
 * Checks that the tray icon and its menu follow the app's state, and that the menu labels fit the
 * language. A request takes a snapshot at once and leaves the applying to the main thread, which
 * here runs only inside applied(). Tests change picture, language or state, send a request and
 * compare the calls that reached the icon. An apply touches only what differs from what the icon
 * already has.
 */
#include "feedback/tray.h"

#include <gmock/gmock.h>

#include "base/file.h"
#include "base/json.h"
#include "feedback/tray_i18n.h"
#include "shell/events.h"
#include "support/captured_log.h"
#include "support/manual_executor.h"
#include "support/places.h"

namespace quenlix {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

/// Writes down each call as "image", "idle menu" or "busy menu".
struct FakeIcon final : platform::TrayIcon {
    Result<void> set_image(const platform::Image&) override { return record("image"); }
    Result<void> set_menu(platform::TrayMenu menu) override {
        // The third item tells the menus apart: it is "cancel" while the app is busy.
        return record(menu[2].id == "cancel" ? "busy menu" : "idle menu");
    }
    Result<void> set_visible(bool) override { return {}; }

    Result<void> record(std::string call) {
        // A failed call is not written down, so calls holds only what took effect.
        if (failing) return fail("no bar");
        calls.push_back(std::move(call));
        return {};
    }

    std::vector<std::string> calls;
    bool failing = false;
};

class TrayTest : public ::testing::Test {
protected:
    void SetUp() override {
        const auto take_snapshot = [this](TrayState state) {
            // Taken out before it runs, because the job itself makes a request and so comes back
            // here; left in place it would call itself without end.
            if (const Job job = std::exchange(during_next_snapshot, nullptr)) job();
            return TraySnapshot{{.app_language = language, .busy = state != TrayState::Idle}, picture};
        };
        const auto create_icon = [this](const platform::Image&) -> Result<std::unique_ptr<platform::TrayIcon>> {
            auto created = std::make_unique<FakeIcon>();
            icon = created.get();
            return created;
        };
        tray = Tray::create(main_thread, testing::bin_dir(), take_snapshot, create_icon).value();
        // Creating the tray is the first request. It is applied here, so each test starts with an
        // idle icon and an empty list.
        ASSERT_THAT(applied(), ElementsAre("image", "idle menu"));
    }

    std::vector<std::string> applied() {
        main_thread.run_pending();
        // Hands over the calls and empties the list, so each check sees only what is new since the
        // last one.
        return std::exchange(icon->calls, {});
    }

    testing::CapturedLog log;
    testing::ManualExecutor main_thread;
    std::string picture = "resources/tray_idle.png";
    std::string language = "en";
    Job during_next_snapshot;
    FakeIcon* icon = nullptr;
    std::unique_ptr<Tray> tray;
};

TEST_F(TrayTest, AppliesOnlyWhatTheNewestSnapshotChanges) {
    tray->set_tray_state(TrayState::Recording);
    tray->set_tray_state(TrayState::Idle);
    // Both requests are covered by one apply, which takes the newest snapshot. That is idle again,
    // as the icon already is, so nothing is called.
    EXPECT_THAT(applied(), IsEmpty());
    EXPECT_TRUE(log.contains("tray sync: apply already pending"));

    picture = "resources/tray_idle_dark.png";
    tray->sync_tray();
    EXPECT_THAT(applied(), ElementsAre("image"));

    tray->set_tray_state(TrayState::Recording);
    // A plain sync keeps the state set last, so the menu stays the busy one and is set only once.
    tray->sync_tray();
    EXPECT_THAT(applied(), ElementsAre("busy menu"));
}

TEST_F(TrayTest, ASlowRequestDoesNotOverwriteALaterOne) {
    // Slips request 3 into the snapshot of request 2. The older request finishes last, but must
    // not replace the newer one with its idle state.
    during_next_snapshot = [this] { tray->set_tray_state(TrayState::Recording); };
    tray->set_tray_state(TrayState::Idle);
    EXPECT_THAT(applied(), ElementsAre("busy menu"));
    EXPECT_TRUE(log.contains("tray sync: request 2 superseded by 3"));
}

TEST_F(TrayTest, WhatFailedIsTriedAgainAndHoldsNothingElseUp) {
    picture = "resources/missing.png";
    tray->set_tray_state(TrayState::Transcribing);
    // The picture cannot be loaded, yet the menu is still updated.
    EXPECT_THAT(applied(), ElementsAre("busy menu"));
    EXPECT_TRUE(log.contains("Failed to load tray icon 'resources/missing.png': "));
    EXPECT_TRUE(log.contains("Tray icon 'resources/missing.png' is not loaded"));

    picture = "resources/tray_recording.png";
    icon->failing = true;
    tray->set_tray_state(TrayState::Idle);
    EXPECT_THAT(applied(), IsEmpty());
    icon->failing = false;
    // Nothing has changed since the failure. Both calls come again because a failed one does not
    // count as applied.
    tray->sync_tray();
    EXPECT_THAT(applied(), ElementsAre("image", "idle menu"));
}

TEST_F(TrayTest, AFinishedDownloadRefreshesTheMenu) {
    Events events;
    tray->follow(events);
    language = "de";
    events.emit("model-download-complete");
    // The picture is the same, so only the menu is set, now with the labels of the new language.
    EXPECT_THAT(applied(), ElementsAre("idle menu"));
}

TEST(TrayLabels, AnyTagFindsItsLanguageOrEnglish) {
    // Case and the kind of separator do not matter, and an unknown region falls back to its
    // language. For Chinese the script outranks the region: zh-Hant-CN is traditional and
    // zh-Hans-TW simplified, while TW alone means traditional. A language without labels, or an
    // empty tag, gets English.
    const std::pair<std::string_view, std::string_view> cases[] = {
        {"de-AT", "Beenden"}, {"pt_BR", "Sair"},      {"es-419", "Salir"}, {"ZH-tw", "結束"}, {"zh-Hant-CN", "結束"},
        {"yue", "結束"},      {"zh-Hans-TW", "退出"}, {"zh", "退出"},      {"JA", "終了"},    {"nb", "Quit"},
        {"", "Quit"}};
    for (const auto& [tag, quit] : cases) EXPECT_EQ(tray_labels_for_language(tag).quit, quit) << tag;
}

TEST(TrayLabels, AreThoseOfThePagesDictionaries) {
    // The labels exist twice, in the program and in the dictionaries of the pages. Going through
    // the locale folders makes a change to only one side fail.
    for (const auto& locale : fs::directory_iterator(testing::source_dir() / "frontend/src/i18n/locales")) {
        const std::string language = to_utf8(locale.path().filename());
        const Json expected = Json::parse(read_file(locale.path() / "translation.json").value()).at("tray");
        const TrayLabels& labels = tray_labels_for_language(language);
        for (const auto& [key, text] : {std::pair{"cancel", labels.cancel},
                                        {"checkUpdates", labels.check_updates},
                                        {"copyLastTranscript", labels.copy_last_transcript},
                                        {"model", labels.model},
                                        {"quit", labels.quit},
                                        {"settings", labels.settings},
                                        {"unloadModel", labels.unload_model}}) {
            // A key missing from a dictionary throws here. A label that is added later is compared
            // only once it is in the list above.
            EXPECT_EQ(text, expected.at(key).get<std::string>()) << language;
        }
    }
}

}  // namespace
}  // namespace quenlix
