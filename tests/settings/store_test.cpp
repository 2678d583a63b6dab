#include <thread>

#include <gmock/gmock.h>

#include "base/file.h"
#include "base/json.h"
#include "support/captured_log.h"
#include "support/eventually.h"
#include "support/fake_clock.h"
#include "support/results.h"
#include "support/test_settings.h"

namespace quenlix::testing {
namespace {

using ::testing::HasSubstr;
using ::testing::Not;

class SettingsStoreTest : public ::testing::Test {
protected:
    SettingsStore open(const std::string& user = "me") {
        return {folder.path(), test_distribution(), fake_data_protection(user), clock};
    }

    void store(std::string_view text) { folder.write("settings_store.json", text); }
    Json stored() { return must(parse_json(must(read_file(file))))["settings"]; }

    TemporaryFolder folder;
    const fs::path file = folder / "settings_store.json";
    FakeClock clock;
    CapturedLog log;
};

TEST_F(SettingsStoreTest, SavesAfterTheLastChangeOfABurst) {
    auto settings = open();
    EXPECT_EQ(settings.get_settings(), settings.get_default_settings());
    clock.advance(99ms);
    settings.set(&AppSettings::theme, Theme::Dark);
    clock.advance(99ms);
    EXPECT_FALSE(path_exists(file));

    clock.advance(1ms);
    ASSERT_TRUE(eventually([&] { return path_exists(file); }));
    const Json saved = stored();
    EXPECT_EQ(saved["theme"], "dark");
    EXPECT_EQ(saved.size(), 63U);
    EXPECT_EQ(saved.begin().key(), "always_on_microphone");
}

TEST_F(SettingsStoreTest, SavesAtItsEndAndOnlyWhatChanged) {
    store(R"({"foreign":1})");
    open().set(&AppSettings::audio_feedback_volume, 0.7F);
    EXPECT_THAT(must(read_file(file)), HasSubstr(R"("foreign": 1)"));
    {
        const auto settings = open();
        must(remove_path(file));
        EXPECT_EQ(settings.get_settings().audio_feedback_volume, 0.7F);
    }
    EXPECT_FALSE(path_exists(file));
}

TEST_F(SettingsStoreTest, ReadersSeeWhatTheNextStartWouldLoad) {
    auto settings = open();
    AppSettings record = settings.get_settings();
    record.bindings.clear();
    record.vocalith_accelerator = VocalithAcceleratorSetting::Gpu;
    record.audio_feedback_volume = INFINITY;
    settings.update([&](AppSettings& stored) { stored = record; });
    EXPECT_EQ(settings.get_settings(), settings.get_default_settings());
}

TEST_F(SettingsStoreTest, ChangesAtTheSameTimeAreAllKept) {
    auto settings = open();
    const auto count = [&] {
        for (int step = 0; step < 50; ++step) settings.update([](AppSettings& record) { ++record.paste_delay_ms; });
    };
    { const std::jthread threads[] = {std::jthread(count), std::jthread(count), std::jthread(count)}; }
    EXPECT_EQ(settings.get_settings().paste_delay_ms, 60U + 150U);

    const auto refused = settings.update([](AppSettings& record) -> Result<void> {
        record.debug_mode = true;
        return fail("no");
    });
    EXPECT_EQ(error_of(refused), "no");
    EXPECT_FALSE(settings.get_settings().debug_mode);
}

TEST_F(SettingsStoreTest, KeepsEveryUnreadableFile) {
    store(R"({"settings":{"theme":"da)");
    open();
    store("[]");
    open();
    EXPECT_EQ(must(read_file(folder / "settings_store.json.broken")), R"({"settings":{"theme":"da)");
    EXPECT_EQ(must(read_file(folder / "settings_store.json.broken-2")), "[]");
    EXPECT_EQ(stored()["theme"], "system");
    EXPECT_TRUE(log.contains("is kept as"));
}

TEST_F(SettingsStoreTest, KeepsTheFileAsItWasWhenLoadingDroppedSomething) {
    open().set(&AppSettings::post_process_api_keys, {{"openai", "sk-one"}});
    Json settings = stored();
    settings["post_process_api_keys"]["groq"] = 7;
    settings["post_process_api_keys"]["custom"] = "sk-plain";
    settings["custom_words"] = {"kept", 7};
    store(to_json_text({{"settings", settings}, {"foreign", 1}}));

    const AppSettings loaded = open().get_settings();
    EXPECT_EQ(loaded.post_process_api_keys.at("openai"), "sk-one");
    EXPECT_EQ(loaded.post_process_api_keys.at("custom"), "sk-plain");
    EXPECT_EQ(loaded.custom_words, std::vector<std::string>{"kept"});
    EXPECT_EQ(stored()["custom_words"], Json({"kept"}));

    // As it was, but with no key in clear text.
    const std::string kept = must(read_file(folder / "settings_store.json.broken"));
    EXPECT_THAT(kept, Not(HasSubstr("sk-")));
    const Json original = must(parse_json(kept));
    EXPECT_EQ(original["foreign"], 1);
    EXPECT_EQ(original["settings"]["custom_words"], Json({"kept", 7}));
    EXPECT_EQ(original["settings"]["post_process_api_keys"]["groq"], 7);
    Json restored = original;
    restored["settings"]["custom_words"] = {"kept"};
    restored["settings"]["post_process_api_keys"].erase("groq");
    store(to_json_text(restored));
    EXPECT_EQ(open().get_settings().post_process_api_keys.at("custom"), "sk-plain");
    EXPECT_FALSE(path_exists(folder / "settings_store.json.broken-2"));
}

TEST_F(SettingsStoreTest, LogsAFailedSaveAndTriesAgain) {
    auto settings = open();
    settings.set(&AppSettings::theme, Theme::Light);
    folder.write("settings_store.json/in the way", "");
    settings.flush();
    EXPECT_TRUE(log.contains("Failed to save the settings: "));

    must(remove_path(file));
    settings.flush();
    EXPECT_EQ(stored()["theme"], "light");
}

TEST_F(SettingsStoreTest, ProtectsAKeyThatWasStoredPlain) {
    open();
    Json complete = stored();
    complete["post_process_api_keys"]["openai"] = "sk-secret";
    store(to_json_text({{"settings", complete}}));

    open();
    EXPECT_THAT(must(read_file(file)) + log.text(), Not(HasSubstr("sk-secret")));
    EXPECT_EQ(stored()["post_process_api_keys"]["groq"], "");
    EXPECT_EQ(open().get_settings().post_process_api_keys["openai"], "sk-secret");
}

TEST_F(SettingsStoreTest, AnotherUsersKeyReadsAsEmptyAndSurvivesUntilReplaced) {
    open().set(&AppSettings::post_process_api_keys, {{"openai", "mine"}, {"groq", "mine"}});
    {
        auto theirs = open("stranger");
        EXPECT_EQ(theirs.get_settings().post_process_api_keys["openai"], "");
        theirs.set(&AppSettings::post_process_api_keys, {{"groq", "theirs"}});
        theirs.flush();
        theirs.set(&AppSettings::post_process_api_keys, {});
    }
    EXPECT_EQ(stored()["post_process_api_keys"]["groq"], "");
    EXPECT_EQ(open().get_settings().post_process_api_keys["openai"], "mine");
}

}  // namespace
}  // namespace quenlix::testing
