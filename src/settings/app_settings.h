/*
 * Holds the settings as plain structs and, beside each, a `describe` overload that lists its
 * members under their stored names. The debug text is rendered by walking these descriptions, and
 * stored records are read by field name or by position, so a struct and its description have to
 * change together. Records refer to each other by id: the selected provider and prompt are ids,
 * and the maps of keys and models are keyed by provider id. Nothing here enforces that an id leads
 * anywhere, so lookups may give null.
 */
#pragma once

#include <concepts>
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "base/describe.h"
#include "base/json_fwd.h"
#include "settings/enumerations.h"

namespace quenlix {

inline constexpr std::uint32_t kSettingsSchemaVersion = 2;

// These ids are keys of `AppSettings::bindings` and so part of the stored form: changing one would
// cut users off from the shortcut they have stored under it.
inline constexpr char kTranscribeBindingId[] = "transcribe";
inline constexpr char kPostProcessBindingId[] = "transcribe_with_post_process";
inline constexpr char kCancelBindingId[] = "cancel";

// Carries its default beside the current binding, so the two can be compared without another
// table.
struct ShortcutBinding {
    std::string id;
    std::string name;
    std::string description;
    std::string default_binding;
    std::string current_binding;

    // Compares member by member, so a new member takes part without a change here.
    bool operator==(const ShortcutBinding&) const = default;
};

// A record may also be stored as an array, whose elements are matched to the fields by position.
// The order here is therefore part of the stored form: the first element is the id, and a new
// field goes last.
constexpr auto describe(Type<ShortcutBinding>) {
    using Self = ShortcutBinding;
    return record("ShortcutBinding", field("id", &Self::id), field("name", &Self::name),
                  field("description", &Self::description), field("default_binding", &Self::default_binding),
                  field("current_binding", &Self::current_binding));
}

// `AppSettings::post_process_selected_prompt_id` refers to a prompt by its id, so the name can
// change freely.
struct LLMPrompt {
    std::string id;
    std::string name;
    /// "${output}" stands for the transcript.
    std::string prompt;

    bool operator==(const LLMPrompt&) const = default;
};

// The quoted names are what a store contains. A C++ member can be renamed without touching them,
// but a changed quoted name no longer matches the stored value.
constexpr auto describe(Type<LLMPrompt>) {
    using Self = LLMPrompt;
    return record("LLMPrompt", field("id", &Self::id), field("name", &Self::name), field("prompt", &Self::prompt));
}

/// An OpenAI-compatible endpoint.
struct PostProcessProvider {
    // The link to the provider's API key and model, which are kept in maps under this id. Changing
    // it alone loses both, and the selection too if this provider is the selected one.
    std::string id;
    std::string label;
    // May contain credentials, so it goes through `url_for_log` before it is rendered for the log.
    std::string base_url;
    bool allow_base_url_edit = false;
    std::optional<std::string> models_endpoint;
    bool supports_structured_output = false;

    bool operator==(const PostProcessProvider&) const = default;
};

// A stored provider may lack the last three fields. Nothing is read for them then, so a fresh
// struct keeps its initializers: no editing of the address, no models endpoint, no structured
// output.
constexpr auto describe(Type<PostProcessProvider>) {
    using Self = PostProcessProvider;
    return record("PostProcessProvider", field("id", &Self::id), field("label", &Self::label),
                  field("base_url", &Self::base_url),
                  field("allow_base_url_edit", &Self::allow_base_url_edit, Presence::Defaulted),
                  field("models_endpoint", &Self::models_endpoint, Presence::Defaulted),
                  field("supports_structured_output", &Self::supports_structured_output, Presence::Defaulted));
}

/// API keys by provider id; empty when none is set. A type of its own, so that no rendering shows the keys.
struct SecretMap : std::map<std::string, std::string> {
    using map::map;
};

// A custom description gives the keys their own coding instead of that of a plain map:
// `encode_custom` writes them, and `read_secrets` reads them with errors that do not quote a key.
// The second text is a TypeScript type in which a provider may have no entry.
constexpr auto describe(Type<SecretMap>) {
    return CustomDescription{"SecretMap", "Partial<Record<string, string>>"};
}

// The result holds the keys in plain text, so it has to pass through `ApiKeyVault::protect_keys`
// before it is stored, and must not be logged.
Json encode_custom(const SecretMap& secrets);

/// Every choice of the user. The defaults that depend on the machine, and the longer ones, are in defaults.h.
struct AppSettings {
    // The initializers from here on also act as defaults for fields that a store lacks, so
    // changing one can change the behavior for existing users and not just for new ones.
    std::uint32_t settings_schema_version = kSettingsSchemaVersion;
    /// By binding id.
    std::map<std::string, ShortcutBinding> bindings;
    ShortcutActivation shortcut_activation = ShortcutActivation::HoldOrToggle;
    // Matters only for `HoldOrToggle`. With 500, a press of 499 ms is a tap that locks recording
    // on, while one of exactly 500 ms already counts as held and ends with the release.
    std::uint64_t hold_threshold_ms = 500;
    bool audio_feedback = false;
    float audio_feedback_volume = 1.0F;
    SoundTheme sound_theme = SoundTheme::Marimba;
    bool start_hidden = false;
    bool autostart_enabled = false;
    bool update_checks_enabled = true;
    bool show_whats_new_on_update = true;
    // Empty means that no notes have been seen, so the current ones count as new. A fresh install
    // gets the current version instead of this initializer.
    std::string whats_new_last_seen_version;
    /// Empty when none is chosen.
    std::string selected_model;
    bool onboarding_completed = false;
    bool always_on_microphone = false;
    /// None is the system's default device.
    std::optional<std::string> selected_microphone;
    /// None is the average of all channels.
    std::optional<std::uint16_t> selected_channel;
    std::optional<std::string> clamshell_microphone;
    std::optional<std::string> selected_output_device;
    bool translate_to_english = false;
    // The default is a word and not a language code, so a reader has to handle it before treating
    // the text as one.
    std::string selected_language = "auto";
    // Says where the overlay goes and not whether there is one; the latter is up to
    // `overlay_style`.
    OverlayPosition overlay_position = OverlayPosition::Top;
    bool debug_mode = false;
    // A store may give this as a name in any letter case or as a number counted from 1, see
    // `read_log_level`.
    LogLevel log_level = LogLevel::Debug;
    std::vector<std::string> custom_words;
    ModelUnloadTimeout model_unload_timeout = ModelUnloadTimeout::Min5;
    double word_correction_threshold = 0.18;
    std::size_t history_limit = 5;
    RecordingRetentionPeriod recording_retention_period = RecordingRetentionPeriod::PreserveLimit;
    PasteMethod paste_method = PasteMethod::CtrlV;
    ClipboardHandling clipboard_handling = ClipboardHandling::DontModify;
    bool auto_submit = false;
    AutoSubmitKey auto_submit_key = AutoSubmitKey::Enter;
    bool post_process_enabled = true;
    // To be resolved with `find_provider`, which gives null if the list below has no such id. That
    // is so in a default-constructed object, whose list is empty.
    std::string post_process_provider_id = "quenlix";
    // Ids should be unique: of two providers with the same id, lookups reach only the first.
    std::vector<PostProcessProvider> post_process_providers;
    // Plain in memory. `ApiKeyVault` looks for them in the stored JSON under the literal name
    // `post_process_api_keys` and does nothing if that is absent, so renaming the field in the
    // description alone would let the keys pass unprotected.
    SecretMap post_process_api_keys;
    /// By provider id; empty when none is chosen.
    std::map<std::string, std::string> post_process_models;
    std::vector<LLMPrompt> post_process_prompts;
    // An id that is set may still name a prompt that has been removed, so check the result of
    // `find_prompt` for null.
    std::optional<std::string> post_process_selected_prompt_id;
    bool mute_while_recording = false;
    bool append_trailing_space = false;
    /// The language of the user interface.
    std::string app_language;
    Theme theme = Theme::System;
    bool experimental_enabled = false;
    bool lazy_stream_close = false;
    KeyboardImplementation keyboard_implementation = KeyboardImplementation::QuenKeys;
    bool show_tray_icon = true;
    std::uint64_t paste_delay_ms = 60;
    std::uint64_t paste_delay_after_ms = 60;
    bool reliable_paste = false;
    TypingTool typing_tool = TypingTool::Auto;
    std::optional<std::string> external_script_path;
    bool filler_word_removal_enabled = true;
    // None and an empty list are different values, rendered as `None` and `Some([])`, so a test
    // for one does not cover the other.
    std::optional<std::vector<std::string>> custom_filler_words;
    ChineseScript chinese_script = ChineseScript::AsTranscribed;
    VocalithAcceleratorSetting vocalith_accelerator = VocalithAcceleratorSetting::Auto;
    OrtAcceleratorSetting ort_accelerator = OrtAcceleratorSetting::Auto;
    // The device may be gone by the next start, so a stored selector can match none.
    std::optional<std::string> vocalith_gpu_device;
    std::uint64_t extra_recording_buffer_ms = 0;
    bool vad_enabled = true;
    VadBackend vad_backend = VadBackend::Silero;
    OverlayStyle overlay_style = OverlayStyle::Live;

    /// The first with that id, or null.
    const PostProcessProvider* find_provider(std::string_view id) const;
    // For changing an entry in place. The pointer leads into `post_process_providers` and dangles
    // once that vector reallocates or this object is destroyed.
    PostProcessProvider* find_provider(std::string_view id);
    const LLMPrompt* find_prompt(std::string_view id) const;
    LLMPrompt* find_prompt(std::string_view id);

    // Covers every setting, floating-point ones included, so a NaN in the volume or the threshold
    // would make an object unequal to itself.
    bool operator==(const AppSettings&) const = default;
};

/// The one table behind the stored form, the decoding, the log rendering and the pages' type. An old stored form
/// lists the values by position, so a new setting goes last. A template, so that only its few users compile it.
template <std::same_as<AppSettings> Self>
constexpr auto describe(Type<Self>) {
    // clang-format off
    constexpr auto keys = record("AppSettings",
        documented(field("settings_schema_version", &Self::settings_schema_version),
            "Internal settings schema marker for one-time migrations. Fresh installs\n"
            "start at the current version; existing stores missing this key are\n"
            "treated as version 0 and migrated forward."),
        documented(field("bindings", &Self::bindings),
            "Defaults to empty on partial stores; the load path merges in the\n"
            "default bindings for any missing keys before the settings are used."),
        documented(field("shortcut_activation", &Self::shortcut_activation),
            "Replaces the pre-0.10 `push_to_talk` bool; stores missing this key are\n"
            "migrated from it in `apply_settings_migrations`."),
        documented(field("hold_threshold_ms", &Self::hold_threshold_ms),
            "Hold-or-toggle only: a press held at least this long is push-to-talk,\n"
            "anything shorter is a tap that locks recording on."),
        field("audio_feedback", &Self::audio_feedback),
        field("audio_feedback_volume", &Self::audio_feedback_volume),
        field("sound_theme", &Self::sound_theme),
        field("start_hidden", &Self::start_hidden),
        field("autostart_enabled", &Self::autostart_enabled),
        field("update_checks_enabled", &Self::update_checks_enabled),
        field("show_whats_new_on_update", &Self::show_whats_new_on_update),
        documented(field("whats_new_last_seen_version", &Self::whats_new_last_seen_version),
            "The app version whose What's New the user has already seen. Fresh installs\n"
            "default to the current version, so nothing is new to them. Existing users\n"
            "upgrading from before this key existed are blanked by the migration so they\n"
            "see the current release's notes — see `apply_settings_migrations`."),
        field("selected_model", &Self::selected_model),
        field("onboarding_completed", &Self::onboarding_completed),
        field("always_on_microphone", &Self::always_on_microphone),
        field("selected_microphone", &Self::selected_microphone),
        documented(field("selected_channel", &Self::selected_channel),
            "Which input channel to use on the selected microphone device.\n"
            "Null means \"average all channels\", as before this setting existed."),
        field("clamshell_microphone", &Self::clamshell_microphone),
        field("selected_output_device", &Self::selected_output_device),
        field("translate_to_english", &Self::translate_to_english),
        field("selected_language", &Self::selected_language),
        field("overlay_position", &Self::overlay_position),
        field("debug_mode", &Self::debug_mode),
        field("log_level", &Self::log_level),
        field("custom_words", &Self::custom_words),
        field("model_unload_timeout", &Self::model_unload_timeout),
        field("word_correction_threshold", &Self::word_correction_threshold),
        field("history_limit", &Self::history_limit),
        field("recording_retention_period", &Self::recording_retention_period),
        field("paste_method", &Self::paste_method),
        field("clipboard_handling", &Self::clipboard_handling),
        field("auto_submit", &Self::auto_submit),
        field("auto_submit_key", &Self::auto_submit_key),
        field("post_process_enabled", &Self::post_process_enabled),
        field("post_process_provider_id", &Self::post_process_provider_id),
        field("post_process_providers", &Self::post_process_providers),
        field("post_process_api_keys", &Self::post_process_api_keys),
        field("post_process_models", &Self::post_process_models),
        field("post_process_prompts", &Self::post_process_prompts),
        field("post_process_selected_prompt_id", &Self::post_process_selected_prompt_id),
        field("mute_while_recording", &Self::mute_while_recording),
        field("append_trailing_space", &Self::append_trailing_space),
        field("app_language", &Self::app_language),
        field("theme", &Self::theme),
        field("experimental_enabled", &Self::experimental_enabled),
        field("lazy_stream_close", &Self::lazy_stream_close),
        field("keyboard_implementation", &Self::keyboard_implementation),
        field("show_tray_icon", &Self::show_tray_icon),
        field("paste_delay_ms", &Self::paste_delay_ms),
        field("paste_delay_after_ms", &Self::paste_delay_after_ms),
        documented(field("reliable_paste", &Self::reliable_paste),
            "A beta offered in debug mode: a paste that saves every format on the\n"
            "clipboard and, in the background, puts them all back once the target\n"
            "app has read the transcript, waiting up to 8 s for that. See\n"
            "`paste_tx`. Windows and Linux (X11), for the paste methods that go\n"
            "through the clipboard."),
        field("typing_tool", &Self::typing_tool),
        field("external_script_path", &Self::external_script_path),
        field("filler_word_removal_enabled", &Self::filler_word_removal_enabled),
        field("custom_filler_words", &Self::custom_filler_words),
        documented(field("chinese_script", &Self::chinese_script),
            "Fresh installs default from the OS locale; existing stores are migrated\n"
            "in `apply_settings_migrations`."),
        field("vocalith_accelerator", &Self::vocalith_accelerator),
        field("ort_accelerator", &Self::ort_accelerator),
        documented(field("vocalith_gpu_device", &Self::vocalith_gpu_device),
            "Stable Vocalith device selector. This is derived from the backend's\n"
            "`device_id` when available (or its name for backends such as Metal),\n"
            "never from the process-local device registry index."),
        field("extra_recording_buffer_ms", &Self::extra_recording_buffer_ms),
        field("vad_enabled", &Self::vad_enabled),
        documented(field("vad_backend", &Self::vad_backend),
            "Experimental detector implementation. Silero remains the stable default."),
        documented(field("overlay_style", &Self::overlay_style),
            "Which recording overlay to show: None / Minimal / Live. Streaming mode is\n"
            "not gated on this — that follows model capability. Migrated from the old\n"
            "`overlay_position` (position `none` → style `None`)."));
    // clang-format on
    return documented(all_defaulted(keys),
                      "A field that a stored object lacks takes its own default, or else that of\n"
                      "`get_default_settings()`, so a partial store never fails the whole load.");
}

}  // namespace quenlix
