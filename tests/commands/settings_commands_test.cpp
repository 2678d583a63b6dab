/*
 * Runs the commands that read and change settings, and checks their answers, the stored settings
 * and the events they send. Most tests share one pattern: bring the settings to a known state,
 * call a command through the fixture, then compare the whole record or one field. A command with
 * nothing to return answers "null", and a failed one answers "error: " with a reason and must
 * leave the settings as they were. Some tests read `events` too, which tells what was announced
 * and in which order.
 */
#include <gmock/gmock.h>

#include "base/file.h"
#include "command_fixture.h"
#include "settings/settings_json.h"
#include "shell/app_paths.h"
#include "shell/logging.h"
#include "support/captured_log.h"

namespace quenlix::testing {
namespace {

using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::StartsWith;

using SettingsCommands = CommandTest;

TEST_F(SettingsCommands, EachChangesItsOwnKeyAndNoOther) {
    struct Case {
        const char* command;
        const char* argument;
        Json value;
        const char* key;
    };
    // The first column gives both the command and the JSON key: "paste_delay_ms" calls
    // `change_paste_delay_ms_setting` and is read back as `paste_delay_ms`. The fourth column is
    // for settings stored under another key, and is null where left out. A value must differ from
    // the default, or the case would pass for a command that does nothing.
    const Case cases[] = {
        {"shortcut_activation", "activation", "toggle"},
        {"hold_threshold_ms", "ms", 0},
        {"audio_feedback", "enabled", true},
        {"audio_feedback_volume", "volume", 0.7},
        {"sound_theme", "theme", "pop"},
        {"start_hidden", "enabled", true},
        {"translate_to_english", "enabled", true},
        {"selected_language", "language", "hi"},
        {"word_correction_threshold", "threshold", -2.5},
        {"extra_recording_buffer", "ms", 1, "extra_recording_buffer_ms"},
        {"paste_delay_ms", "ms", 2},
        {"paste_delay_after_ms", "ms", 3},
        {"reliable_paste", "enabled", true},
        {"paste_method", "method", "direct"},
        {"typing_tool", "tool", "wtype"},
        {"clipboard_handling", "handling", "copy_to_clipboard"},
        {"auto_submit", "enabled", true},
        {"auto_submit_key", "key", "ctrl_enter"},
        {"experimental_enabled", "enabled", true},
        {"mute_while_recording", "enabled", true},
        {"append_trailing_space", "enabled", true},
        {"lazy_stream_close", "enabled", true},
        {"vad_enabled", "enabled", false},
        {"filler_word_removal_enabled", "enabled", false},
        {"chinese_script", "script", "traditional"},
        {"update_checks", "enabled", false, "update_checks_enabled"},
        {"show_whats_new_on_update", "enabled", false},
    };
    // Carried along through the loop, so the comparison of the whole text after each call also
    // shows that the earlier changes are still there and that no other key has moved.
    Json expected = encode_json(settings.get_settings());
    for (const auto& [command, argument, value, key] : cases) {
        EXPECT_EQ(call(fmt::format("change_{}_setting", command), to_json_text({{argument, value}})), "null");
        expected[key == nullptr ? command : key] = value;
        // An assertion that ends the test, since after one mismatch each later comparison would
        // fail as well.
        ASSERT_EQ(call("get_app_settings"), to_json_text(expected)) << command;
    }
    // The defaults stay as they are after all these changes. The fixed text also holds the order
    // of the keys and the form of the numbers: 1.0 is not shortened to 1.
    EXPECT_THAT(call("get_app_settings"), HasSubstr(R"("audio_feedback":true,"audio_feedback_volume":0.7,)"));
    EXPECT_THAT(call("get_default_settings"), HasSubstr(R"("audio_feedback":false,"audio_feedback_volume":1.0,)"));
}

TEST_F(SettingsCommands, AnUnknownNameFallsBackWithAWarning) {
    const CapturedLog log;
    // Starts from another method than the fallback, so that the change to `CtrlV` can be seen.
    // Names are matched by case: "direct" is known, "Direct" is not.
    settings.set(&AppSettings::paste_method, PasteMethod::Direct);
    EXPECT_EQ(call("change_paste_method_setting", R"({"method":"Direct"})"), "null");
    EXPECT_EQ(settings.get_settings().paste_method, PasteMethod::CtrlV);
    EXPECT_EQ(log.text(), "Invalid paste method 'Direct', defaulting to ctrl_v\n");
}

TEST_F(SettingsCommands, AChangeIsAnnouncedOnceItCanBeRead) {
    std::string seen;
    // The listener reads the settings at the moment of the event. Were the event sent before the
    // change is stored, `seen` would hold the old version.
    events.listen("settings-changed",
                  [&](const Event&) { seen = settings.get_settings().whats_new_last_seen_version; });
    call("change_whats_new_last_seen_version_setting", R"({"version":"\u00a0 1.2\n"})");
    EXPECT_EQ(seen, "1.2");
    EXPECT_EQ(to_json_text(events.payloads("settings-changed")),
              R"([{"setting":"whats_new_last_seen_version","value":"1.2"}])");
}

TEST_F(SettingsCommands, LogLevelAndDebugModeApplyAtOnce) {
    const auto logging = must(Logging::install(stderr, settings.folder / "logs", events, system_clock()));
    lend(*logging);
    const Logger logger("test");
    // Must not be heard, as debug mode is still off. The check below covers this record and the
    // trace one, which stays under the level that debug mode sets.
    logger.debug("before debug mode");
    call("change_debug_mode_setting", R"({"enabled":true})");
    logger.trace("below the level");
    EXPECT_TRUE(events.payloads("log://log").empty());

    // Level 1 is `Trace`, as the stored setting shows at the end. The logger made before the
    // change follows the new level, so it need not be created again.
    call("set_log_level", R"({"level":1})");
    logger.trace("heard");
    EXPECT_EQ(events.payloads("log://log").size(), 1U);
    EXPECT_EQ(settings.get_settings().log_level, LogLevel::Trace);
}

TEST_F(SettingsCommands, AnUpdateCheckIsTriggeredOnlyWhileChecksAreOn) {
    EXPECT_EQ(call("trigger_update_check"), "null");
    settings.set(&AppSettings::update_checks_enabled, false);
    EXPECT_EQ(call("trigger_update_check"), "null");
    // One event for two calls: the second also answers "null", but sends nothing as checks are off
    // by then.
    EXPECT_THAT(events.names(), ElementsAre("check-for-updates"));
}

TEST_F(SettingsCommands, OpeningAMissingFolderFailsAndCreatesNothing) {
    const auto& paths = state.emplace<AppPaths>(AppPaths{.app_data_dir = settings.folder.path()});
    EXPECT_THAT(call("open_recordings_folder"), StartsWith("error: Failed to open recordings folder: "));
    // The folder is looked for after the call, since a command that created it on the way would
    // have had something to open.
    EXPECT_FALSE(path_exists(paths.recordings_dir()));
}

TEST_F(SettingsCommands, ProvidersMustExistAndOnlyTheCustomOneMoves) {
    // One arguments object serves the four commands, as each takes the keys it needs and ignores
    // the rest.
    for (const char* command : {"set_post_process_provider", "change_post_process_base_url_setting",
                                "change_post_process_api_key_setting", "change_post_process_model_setting"}) {
        EXPECT_EQ(call(command, R"({"providerId":"x","baseUrl":"","apiKey":"","model":""})"),
                  "error: Provider 'x' not found");
    }
    // This provider exists, so the refusal comes from the provider's own rule on its base URL and
    // not from the lookup.
    EXPECT_EQ(call("change_post_process_base_url_setting", R"({"providerId":"openai","baseUrl":"u"})"),
              "error: Provider 'OpenAI' does not allow editing the base URL");
    AppSettings expected = settings.get_default_settings();
    // The five refused calls have left the whole record at its defaults.
    EXPECT_EQ(settings.get_settings(), expected);

    call("set_post_process_provider", R"({"providerId":"custom"})");
    call("change_post_process_base_url_setting", R"({"providerId":"custom","baseUrl":" u/"})");
    call("change_post_process_api_key_setting", R"({"providerId":"custom","apiKey":"k"})");
    call("change_post_process_model_setting", R"({"providerId":"custom","model":"m"})");
    expected.post_process_provider_id = "custom";
    // The base URL is kept just as given, with its leading space and its trailing slash.
    expected.find_provider("custom")->base_url = " u/";
    expected.post_process_api_keys["custom"] = "k";
    expected.post_process_models["custom"] = "m";
    EXPECT_EQ(settings.get_settings(), expected);
    EXPECT_THAT(call("get_app_settings"), HasSubstr(R"("custom":"k")"));
}

TEST_F(SettingsCommands, ANewPromptNeverSharesAnId) {
    // Every id of the next seconds is taken.
    const std::int64_t now = system_clock().unix_milliseconds();
    // An id made from the clock alone would be "prompt_" and the current millisecond. With the ids
    // from `now` to `now` + 1999 taken, such an id would collide as long as the call comes within
    // two seconds.
    std::vector<LLMPrompt> prompts;
    for (int offset = 0; offset < 2000; ++offset) prompts.push_back({fmt::format("prompt_{}", now + offset)});
    settings.set(&AppSettings::post_process_prompts, prompts);

    const std::string answer = call("add_post_process_prompt", R"({"name":"n","prompt":"p"})");
    const std::string id = settings.get_settings().post_process_prompts.back().id;
    // Text comparison gives the order of the numbers here, because both have the same count of
    // digits. The new id must lie beyond the last one taken, `now` + 1999.
    EXPECT_GT(id, prompts.back().id);
    // Doubled braces are how fmt writes a single one; the lone pair takes the id.
    EXPECT_EQ(answer, fmt::format(R"({{"id":"{}","name":"n","prompt":"p"}})", id));
}

TEST_F(SettingsCommands, PromptsAreEditedSelectedAndDeleted) {
    settings.set(&AppSettings::post_process_prompts, {{"a"}, {"b"}, {"c"}});
    for (const char* command :
         {"update_post_process_prompt", "delete_post_process_prompt", "set_post_process_selected_prompt"}) {
        EXPECT_EQ(call(command, R"({"id":"x","name":"","prompt":""})"), "error: Prompt with id 'x' not found");
    }
    // From a, b and c with c selected, deleting a leaves the selection alone. Deleting c, the
    // selected one, moves it to b, the one prompt left. Deleting b is then refused, so the list is
    // never emptied and b still has its edited name and text.
    call("update_post_process_prompt", R"({"id":"b","name":"n","prompt":"p"})");
    call("set_post_process_selected_prompt", R"({"id":"c"})");
    call("delete_post_process_prompt", R"({"id":"a"})");
    EXPECT_EQ(settings.get_settings().post_process_selected_prompt_id, "c");
    call("delete_post_process_prompt", R"({"id":"c"})");
    EXPECT_EQ(settings.get_settings().post_process_selected_prompt_id, "b");
    EXPECT_EQ(call("delete_post_process_prompt", R"({"id":"b"})"), "error: Cannot delete the last prompt");
    EXPECT_THAT(settings.get_settings().post_process_prompts, ElementsAre(LLMPrompt{"b", "n", "p"}));
}

}  // namespace
}  // namespace quenlix::testing
