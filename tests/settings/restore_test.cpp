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
    const auto restored =
        restore(R"({"theme":"dark","history_limit":-1,"unknown":1,"push_to_talk":true,"custom_filler_words":"um",
                    "bindings":{"transcribe":["transcribe","","","f1","f2"]}})");

    EXPECT_TRUE(restored.dropped);
    const AppSettings& settings = restored.settings;
    EXPECT_EQ(settings.theme, Theme::Dark);
    EXPECT_EQ(settings.history_limit, 5U);
    EXPECT_EQ(settings.custom_filler_words, std::nullopt);
    EXPECT_EQ(settings.shortcut_activation, ShortcutActivation::PushToTalk);
    EXPECT_EQ(settings.bindings.at("transcribe").current_binding, "f2");
    EXPECT_EQ(settings.bindings.at("cancel"), default_bindings().at("cancel"));
    EXPECT_EQ(log.text(),
              "Failed to parse stored settings (invalid type: string \"um\", expected a sequence); salvaging valid "
              "fields\n"
              "Dropping invalid settings field 'custom_filler_words', keeping its default\n"
              "Dropping invalid settings field 'history_limit', keeping its default\n"
              "Adding missing binding: cancel\n"
              "Adding missing binding: transcribe_with_post_process\n");
    EXPECT_FALSE(restore(R"({"theme":"dark"})").dropped);
}

TEST(SettingsSalvage, ABadElementOfAListOrMapCostsOnlyItself) {
    const CapturedLog log;
    const AppSettings settings = restore(R"({
        "custom_words": ["a", 7, "b"],
        "custom_filler_words": [null, "um"],
        "post_process_api_keys": {"groq": 5, "openai": "sk-kept"},
        "post_process_models": {"openai": "gpt", "groq": ["x"]},
        "post_process_prompts": [{"id": "nameless", "prompt": "p"}, {"id": "mine", "name": "Mine", "prompt": "p"}],
        "post_process_providers": [{"id": "mine", "label": "Mine", "base_url": "u"}, 3],
        "bindings": {"cancel": {"id": 7}, "mine": ["mine", "Mine", "", "f1", "f2"]}
    })")
                                     .settings;

    EXPECT_EQ(settings.custom_words, (std::vector<std::string>{"a", "b"}));
    EXPECT_EQ(settings.custom_filler_words, std::vector<std::string>{"um"});
    EXPECT_EQ(settings.post_process_api_keys.at("openai"), "sk-kept");
    EXPECT_EQ(settings.post_process_api_keys.at("groq"), "");
    EXPECT_EQ(settings.post_process_models.at("openai"), "gpt");
    ASSERT_EQ(settings.post_process_prompts.size(), 1U);
    EXPECT_EQ(settings.post_process_prompts[0].id, "mine");
    ASSERT_NE(settings.find_provider("mine"), nullptr);
    EXPECT_EQ(settings.bindings.at("mine").current_binding, "f2");
    EXPECT_EQ(settings.bindings.at("cancel"), default_bindings().at("cancel"));
    for (const char* warning : {
             "Dropping invalid element 2 of settings field 'custom_words', keeping the others\n",
             "Dropping invalid element 1 of settings field 'custom_filler_words', keeping the others\n",
             "Dropping invalid entry 'groq' of settings field 'post_process_api_keys', keeping the others\n",
             "Dropping invalid entry 'groq' of settings field 'post_process_models', keeping the others\n",
             "Dropping invalid element 1 of settings field 'post_process_prompts', keeping the others\n",
             "Dropping invalid element 2 of settings field 'post_process_providers', keeping the others\n",
             "Dropping invalid entry 'cancel' of settings field 'bindings', keeping the others\n",
         }) {
        EXPECT_TRUE(log.contains(warning)) << warning;
    }
    EXPECT_FALSE(log.contains("Dropping invalid settings field"));
}

}  // namespace
}  // namespace quenlix::testing
