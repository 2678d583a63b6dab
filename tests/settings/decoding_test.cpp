#include <gtest/gtest.h>

#include "settings/defaults.h"
#include "settings/settings_json.h"
#include "support/results.h"
#include "support/test_settings.h"

namespace quenlix::testing {
namespace {

Result<AppSettings> decode(std::string_view text) {
    return settings_from_value(must(parse_json(text)), test_distribution());
}

std::string record_with(std::string_view key, std::string_view value) {
    return fmt::format(R"({{"{}":{}}})", key, value);
}

struct Case {
    std::string_view key;
    std::string_view value;
    std::string_view expected;
};

TEST(SettingsDecoding, AcceptsOtherSpellingsAndWritesTheUsualOne) {
    const Case cases[] = {
        {"theme", R"({"dark":null})", R"("dark")"},
        {"overlay_position", R"("none")", R"("bottom")"},
        {"keyboard_implementation", R"("lumbo_keys")", R"("quen_keys")"},
        {"log_level", R"("WARN")", R"("warn")"},
        {"log_level", "3", R"("info")"},
        {"vocalith_gpu_device", "-2", "null"},
        {"vocalith_gpu_device", R"("")", R"("")"},
        {"selected_channel", "65535", "65535"},
        {"hold_threshold_ms", "18446744073709551615", "18446744073709551615"},
        {"audio_feedback_volume", "3", "3.0"},
        {"audio_feedback_volume", "0.7", "0.699999988079071"},
        {"audio_feedback_volume", "1e300", "null"},
        {"custom_filler_words", "[]", "[]"},
        {"post_process_prompts", R"([["i","n","p"]])", R"([{"id":"i","name":"n","prompt":"p"}])"},
        {"post_process_providers", R"([{"id":"i","label":"l","base_url":"u","extra":[1]}])",
         R"([{"allow_base_url_edit":false,"base_url":"u","id":"i","label":"l","models_endpoint":null,)"
         R"("supports_structured_output":false}])"},
    };
    for (const auto& [key, value, written] : cases) {
        EXPECT_EQ(to_json_text(settings_to_value(must(decode(record_with(key, value))))[key]), written) << key;
    }
}

TEST(SettingsDecoding, SaysWhatItFoundAndWhatItExpected) {
    const Case cases[] = {
        {"audio_feedback", R"("a\"b")", R"(invalid type: string "a\"b", expected a boolean)"},
        {"selected_model", "null", "invalid type: null, expected a string"},
        {"history_limit", "5.0", "invalid type: floating point `5.0`, expected usize"},
        {"history_limit", "-1", "invalid value: integer `-1`, expected usize"},
        {"paste_delay_ms", "0.25", "invalid type: floating point `0.25`, expected u64"},
        {"selected_channel", "65536", "invalid value: integer `65536`, expected u16"},
        {"settings_schema_version", "4294967296", "invalid value: integer `4294967296`, expected u32"},
        {"audio_feedback_volume", "true", "invalid type: boolean `true`, expected f32"},
        {"word_correction_threshold", "[]", "invalid type: sequence, expected f64"},
        {"theme", R"("Dark")", "unknown variant `Dark`, expected one of `system`, `light`, `dark`"},
        {"theme", R"({"dim":1})", "unknown variant `dim`, expected one of `system`, `light`, `dark`"},
        {"theme", R"({"dark":1})", "invalid type: integer `1`, expected unit"},
        {"theme", "{}", "invalid value: map, expected map with a single key"},
        {"theme", "2", "invalid type: integer `2`, expected string or map"},
        {"vad_backend", R"("")", "unknown variant ``, expected `silero` or `spectral`"},
        {"keyboard_implementation", R"("x")",
         "unknown variant `x`, expected one of `global_shortcut`, `lumbo_keys`, `quen_keys`"},
        {"log_level", R"("Warning")",
         "unknown variant `Warning`, expected one of `trace`, `debug`, `info`, `warn`, `error`"},
        {"log_level", "0", "invalid value: integer `0`, expected 1-5"},
        {"log_level", "6", "invalid value: integer `6`, expected 1-5"},
        {"log_level", "-1", "invalid type: integer `-1`, expected a string or integer representing log level"},
        {"vocalith_gpu_device", "true", "vocalith GPU device must be a string, integer, or null"},
        {"custom_words", "null", "invalid type: null, expected a sequence"},
        {"custom_words", R"(["a",1])", "invalid type: integer `1`, expected a string"},
        {"bindings", "[]", "invalid type: sequence, expected a map"},
        {"bindings", R"({"b":"x"})", R"(invalid type: string "x", expected struct ShortcutBinding)"},
        {"bindings", R"({"b":{"id":7}})", "invalid type: integer `7`, expected a string"},
        {"bindings", R"({"b":{"id":"b"}})", "missing field `name`"},
        {"bindings", R"({"b":["","","",""]})", "invalid length 4, expected struct ShortcutBinding with 5 elements"},
        {"post_process_prompts", R"([["","","",""]])", "invalid length 4, expected fewer elements in array"},
        {"post_process_api_keys", R"({"openai":null})", "invalid type: null, expected a string"},
        {"post_process_api_keys", R"("sk-1")", R"(invalid type: string "[REDACTED]", expected a map)"},
        {"post_process_api_keys", R"({"a":123})", "invalid type: integer `[REDACTED]`, expected a string"},
    };
    for (const auto& [key, value, error] : cases) EXPECT_EQ(error_of(decode(record_with(key, value))), error) << key;

    EXPECT_EQ(error_of(decode("7")), "invalid type: integer `7`, expected struct AppSettings");
    EXPECT_EQ(error_of(decode(R"({"theme":1,"audio_feedback":2})")), "invalid type: integer `2`, expected a boolean");
}

TEST(SettingsDecoding, AnAbsentKeyTakesItsDefaultExceptForThree) {
    AppSettings expected = get_default_settings(test_distribution());
    expected.bindings.clear();
    expected.post_process_selected_prompt_id.reset();
    expected.chinese_script = ChineseScript::AsTranscribed;
    for (const char* text : {"{}", "[]", R"({"Theme":[{}]})"}) EXPECT_EQ(must(decode(text)), expected) << text;
}

TEST(SettingsDecoding, ReadsAnArrayByPosition) {
    AppSettings settings = get_default_settings(test_distribution());
    settings.overlay_style = OverlayStyle::None;
    Json array = Json::array();
    for (const Json& value : encode_json(settings)) array.push_back(value);
    EXPECT_EQ(must(decode(to_json_text(array))), settings);

    array.push_back(0);
    EXPECT_EQ(error_of(decode(to_json_text(array))), "invalid length 64, expected fewer elements in array");
}

}  // namespace
}  // namespace quenlix::testing
