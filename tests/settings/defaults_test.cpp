#include "settings/defaults.h"

#include <gmock/gmock.h>

#include "settings/debug_text.h"
#include "settings/providers.h"
#include "support/test_settings.h"

namespace quenlix::testing {
namespace {

using ::testing::AllOf;
using ::testing::HasSubstr;
using ::testing::Not;

TEST(DefaultSettings, ChooseTheChineseScriptByLocale) {
    for (const char* locale : {"zh-TW", "ZH_hk", "zh-MO", "zh-Hant-CN", "yue", "yue-HK"}) {
        EXPECT_EQ(default_chinese_script_for_locale(locale), ChineseScript::Traditional) << locale;
    }
    for (const char* locale : {"zh", "zh_CN", "zh-Hans-HK", "yue-Hans"}) {
        EXPECT_EQ(default_chinese_script_for_locale(locale), ChineseScript::Simplified) << locale;
    }
    for (const char* locale : {"", "en-HK", "zhx"}) {
        EXPECT_EQ(default_chinese_script_for_locale(locale), std::nullopt) << locale;
    }
}

TEST(DefaultSettings, SendDictationsOnlyToTheDistributionsHost) {
    const AppSettings settings = get_default_settings({.hosted_provider = "https://ours.invalid"});
    EXPECT_EQ(settings.find_provider(settings.post_process_provider_id)->base_url,
              "https://ours.invalid/api/quenlix/v1");
    EXPECT_EQ(settings.post_process_models.at(settings.post_process_provider_id), "quenlix");
    EXPECT_EQ(settings.find_prompt(*settings.post_process_selected_prompt_id)->prompt,
              "QUENLIX_STYLE: casual\n<transcript>\n${output}\n</transcript>");
    EXPECT_EQ(settings.post_process_prompts.back().prompt.size(), 934U);
}

TEST(ProviderUpkeep, RefreshesBuiltInProvidersAndKeepsTheUsersChoices) {
    AppSettings settings;
    settings.post_process_providers = {
        {.id = "custom", .base_url = "http://mine"},
        {.id = "other", .base_url = "http://other"},
        {.id = "groq",
         .label = "G",
         .base_url = "http://old",
         .allow_base_url_edit = true,
         .supports_structured_output = true},
        {.id = "groq", .base_url = "http://second"},
    };
    settings.post_process_api_keys = {{"groq", "key"}};
    settings.post_process_models = {{"quenlix", ""}, {"groq", "chosen"}};
    auto expected = settings.post_process_providers;
    expected[2].base_url = "https://api.groq.com/openai/v1";
    expected[2].supports_structured_output = false;
    for (const auto& provider : default_post_process_providers(test_distribution())) {
        if (provider.id != "custom" && provider.id != "groq") expected.push_back(provider);
    }

    EXPECT_TRUE(ensure_post_process_defaults(settings, test_distribution()));
    EXPECT_EQ(settings.post_process_providers, expected);
    EXPECT_EQ(settings.post_process_api_keys.size(), 9U);
    EXPECT_EQ(settings.post_process_api_keys["groq"], "key");
    EXPECT_EQ(settings.post_process_models["quenlix"], "quenlix");
    EXPECT_EQ(settings.post_process_models["groq"], "chosen");
    EXPECT_FALSE(ensure_post_process_defaults(settings, test_distribution()));
}

TEST(SettingsDebugText, IsOneLineWithoutSecrets) {
    AppSettings settings = get_default_settings(test_distribution());
    settings.post_process_api_keys["openai"] = "hunter2";
    settings.find_provider("custom")->base_url = "http://me:hunter2@localhost:8/v1?key=hunter2";
    settings.selected_channel = 2;
    EXPECT_THAT(
        debug_text(settings),
        AllOf(Not(HasSubstr("hunter2")), Not(HasSubstr("\n")),
              HasSubstr(R"(AppSettings { settings_schema_version: 2, bindings: {"cancel": ShortcutBinding { id:)"),
              HasSubstr("shortcut_activation: HoldOrToggle, hold_threshold_ms: 500, audio_feedback: false"),
              HasSubstr("selected_microphone: None, selected_channel: Some(2)"),
              HasSubstr(R"("openai": "[REDACTED]", "openrouter": "")"),
              HasSubstr(R"(base_url: "http://localhost:8/v1")")));
}

}  // namespace
}  // namespace quenlix::testing
