#include "settings/restore.h"

#include <gtest/gtest.h>

#include "settings/defaults.h"
#include "settings/settings_json.h"
#include "support/captured_log.h"
#include "support/results.h"
#include "support/test_settings.h"

namespace quenlix::testing {
namespace {

RestoredSettings restore(std::string_view text) {
    return restore_settings(must(parse_json(text)), test_distribution());
}

TEST(SettingsMigrations, BringOldValuesForwardOnce) {
    const std::pair<const char*, const char*> cases[] = {
        {"{}", R"({"onboarding_completed":false,"whats_new_last_seen_version":"","overlay_style":"live"})"},
        {R"({"selected_model":"m"})", R"({"onboarding_completed":true})"},
        {R"({"selected_model":"m","onboarding_completed":false})", R"({"onboarding_completed":false})"},
        {R"({"push_to_talk":true})", R"({"shortcut_activation":"push_to_talk"})"},
        {R"({"push_to_talk":false})", R"({"shortcut_activation":"toggle"})"},
        {R"({"push_to_talk":"yes"})", R"({"shortcut_activation":"hold_or_toggle"})"},
        {R"({"push_to_talk":true,"shortcut_activation":"toggle"})", R"({"shortcut_activation":"toggle"})"},
        {R"({"selected_language":"zh-Hant"})", R"({"chinese_script":"traditional","selected_language":"zh"})"},
        {R"({"selected_language":"zh-Hans"})", R"({"chinese_script":"simplified","selected_language":"zh"})"},
        {R"({"selected_language":"zh-hans"})", R"({"chinese_script":"as_transcribed","selected_language":"zh-hans"})"},
        {R"({"vocalith_gpu_device":2,"vocalith_accelerator":"cpu"})", R"({"vocalith_accelerator":"auto"})"},
        {R"({"vocalith_gpu_device":0,"vocalith_accelerator":"cpu"})", R"({"vocalith_accelerator":"cpu"})"},
        {R"({"settings_schema_version":1,"vocalith_gpu_device":"d","vocalith_accelerator":"gpu"})",
         R"({"settings_schema_version":2,"vocalith_gpu_device":null,"vocalith_accelerator":"auto"})"},
        {R"({"settings_schema_version":3,"vocalith_gpu_device":"d","vocalith_accelerator":"gpu"})",
         R"({"settings_schema_version":3,"vocalith_gpu_device":"d","vocalith_accelerator":"gpu"})"},
        {R"({"overlay_position":"none"})", R"({"overlay_position":"bottom","overlay_style":"none"})"},
        {R"({"overlay_position":"none","overlay_style":"minimal"})", R"({"overlay_style":"minimal"})"},
        {"null", R"({"whats_new_last_seen_version":"","post_process_selected_prompt_id":"quenlix_casual"})"},
    };
    for (const auto& [stored, expected_text] : cases) {
        SCOPED_TRACE(stored);
        const auto restored = restore(stored);
        EXPECT_TRUE(restored.repaired);
        const Json written = settings_to_value(restored.settings);
        const Json expected = must(parse_json(expected_text));
        for (const auto& [key, value] : expected.items()) EXPECT_EQ(written[key], value) << key;

        const auto again = restore_settings(written, test_distribution());
        EXPECT_FALSE(again.repaired);
        EXPECT_EQ(again.settings, restored.settings);
    }
}

TEST(SettingsSalvage, KeepsEveryKeyThatDecodes) {
    const CapturedLog log;
    const AppSettings settings =
        restore(R"({"theme":"dark","history_limit":-1,"custom_words":["a",1],"unknown":1,"push_to_talk":true,
                    "bindings":{"transcribe":["transcribe","","","f1","f2"]}})")
            .settings;

    EXPECT_EQ(settings.theme, Theme::Dark);
    EXPECT_EQ(settings.history_limit, 5U);
    EXPECT_TRUE(settings.custom_words.empty());
    EXPECT_EQ(settings.shortcut_activation, ShortcutActivation::PushToTalk);
    EXPECT_EQ(settings.bindings.at("transcribe").current_binding, "f2");
    EXPECT_EQ(settings.bindings.at("cancel"), default_bindings().at("cancel"));
    EXPECT_EQ(log.text(),
              "Failed to parse stored settings (invalid type: integer `1`, expected a string); salvaging valid fields\n"
              "Dropping invalid settings field 'custom_words', keeping its default\n"
              "Dropping invalid settings field 'history_limit', keeping its default\n"
              "Adding missing binding: cancel\n"
              "Adding missing binding: transcribe_with_post_process\n");
}

}  // namespace
}  // namespace quenlix::testing
