#include <csignal>
#include <thread>

#include <gmock/gmock.h>
#include <sys/wait.h>
#include <unistd.h>

#include "base/environment.h"
#include "base/file.h"
#include "base/json.h"
#include "base/text.h"
#include "support/captured_log.h"
#include "support/eventually.h"
#include "support/results.h"
#include "support/test_settings.h"

namespace quenlix::testing {
namespace {

using ::testing::HasSubstr;

class RealStoreTest : public ::testing::Test {
protected:
    RealStoreTest() { must(set_environment("XDG_CONFIG_HOME", (folder / "config").string())); }

    SettingsStore open() { return {data, test_distribution(), platform::create_data_protection(), system_clock()}; }

    TemporaryFolder folder;
    const fs::path data = folder / "data";
    const fs::path file = data / "settings_store.json";
    const fs::path key_file = folder / "config/com.brovane.quenlix/secret.key";
    CapturedLog log;
};

TEST_F(RealStoreTest, ProtectedBytesOpenOnlyUnchangedAndWithThePrivateKeyFile) {
    const auto protection = platform::create_data_protection();
    const std::string sealed = must(protection->protect("sk-secret"));
    EXPECT_FALSE(contains(sealed, "sk-secret"));
    EXPECT_NE(must(protection->protect("sk-secret")), sealed);
    EXPECT_EQ(must(platform::create_data_protection()->unprotect(sealed)), "sk-secret");
    EXPECT_EQ(fs::status(key_file).permissions(), fs::perms::owner_read | fs::perms::owner_write);

    EXPECT_FALSE(protection->unprotect(sealed + "x"));
    EXPECT_FALSE(protection->unprotect("short"));
    must(remove_path(key_file));
    EXPECT_FALSE(protection->unprotect(sealed));
}

TEST_F(RealStoreTest, AKeyThatCannotBeProtectedIsUsedButNotSaved) {
    folder.write("config", "a file where the folder should be");
    auto settings = open();
    settings.set(&AppSettings::post_process_api_keys, {{"openai", "sk-secret"}});
    settings.flush();
    EXPECT_EQ(settings.get_settings().post_process_api_keys["openai"], "sk-secret");
    EXPECT_FALSE(contains(must(read_file(file)) + log.text(), "sk-secret"));
    EXPECT_TRUE(log.contains("cannot be protected"));
}

TEST_F(RealStoreTest, AnUnreadableFileThatCannotBeMovedIsNotOverwritten) {
    // Even the superuser cannot move a file to a path that is too long.
    fs::path deep = data;
    while (deep.native().size() < PATH_MAX - 250) deep /= std::string(200, 'd');
    deep /= std::string(PATH_MAX - deep.native().size() - sizeof "//settings_store.json", 'd');
    must(create_folders(deep));
    must(write_file(deep / "settings_store.json", "broken"));

    SettingsStore(deep, test_distribution(), fake_data_protection(), system_clock()).flush();
    EXPECT_EQ(must(read_file(deep / "settings_store.json")), "broken");
    EXPECT_TRUE(log.contains("Failed to save the settings: The unreadable settings file cannot be moved aside"));
}

TEST_F(RealStoreTest, ASettingsFileThatIsALinkStaysOne) {
    const fs::path kept = folder.write("dotfiles/quenlix.json", R"({"settings":{"theme":"dark","custom_words":[7]}})");
    must(create_folders(data));
    fs::create_symlink("../dotfiles/quenlix.json", file);

    auto settings = open();
    EXPECT_EQ(settings.get_settings().theme, Theme::Dark);
    settings.set(&AppSettings::theme, Theme::Light);
    settings.flush();
    EXPECT_TRUE(fs::is_symlink(file));
    EXPECT_THAT(must(read_file(kept)), HasSubstr(R"("theme": "light")"));
    const Json original = must(parse_json(must(read_file(folder / "dotfiles/quenlix.json.broken"))));
    EXPECT_EQ(original["settings"]["custom_words"], Json({7}));

    // An unreadable file is set aside beside the file too, and the link leads to the new one.
    must(write_file(kept, "{"));
    open().flush();
    EXPECT_TRUE(fs::is_symlink(file));
    EXPECT_EQ(must(read_file(folder / "dotfiles/quenlix.json.broken-2")), "{");
    EXPECT_THAT(must(read_file(kept)), HasSubstr(R"("theme": "system")"));
}

TEST_F(RealStoreTest, BeingKilledWhileSavingLeavesAReadableFile) {
    const std::vector<std::string> words(200, std::string(1000, 'w'));
    open().set(&AppSettings::custom_words, words);

    for (int round = 0; round < 20; ++round) {
        const auto written = fs::last_write_time(file);
        const pid_t saver = fork();
        ASSERT_GE(saver, 0);
        if (saver == 0) {
            for (auto settings = open();; settings.flush()) {
                settings.update([](AppSettings& record) { ++record.paste_delay_ms; });
            }
        }
        EXPECT_TRUE(eventually([&] { return fs::last_write_time(file) != written; }));
        std::this_thread::sleep_for(round * 300us);  // Varies the moment within a save.
        kill(saver, SIGKILL);
        waitpid(saver, nullptr, 0);
        ASSERT_TRUE(open().get_settings().custom_words == words) << log.text();
    }
}

}  // namespace
}  // namespace quenlix::testing
