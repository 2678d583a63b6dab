/*
 * Turns a stored JSON value into a usable record in stages: strict decoding or, if that fails,
 * salvage of the valid fields, then migrations, then missing bindings and providers. Migrations
 * get the raw JSON beside the record, because a decoded field does not show whether its member was
 * there at all. Each later stage can set repaired but not clear it, and dropped is set by salvage
 * alone.
 */
#include "settings/restore.h"

#include "settings/decoding.h"
#include "settings/defaults.h"
#include "settings/logging.h"
#include "settings/providers.h"
#include "settings/settings_json.h"

namespace quenlix {
namespace {

// A migration looks at the value as it was stored, changes the record, and returns whether it applied.

template <typename T>
std::optional<T> member_as(const Json& stored, std::string_view key) {
    // A member that is absent and one of the wrong type both give nullopt, so an unreadable old
    // value never makes a migration fail.
    const Json* member = find_member(stored, key);
    if (member == nullptr) return std::nullopt;
    const auto decoded = decode_json<T>(*member);
    return decoded ? std::optional(*decoded) : std::nullopt;
}

bool migrate_onboarding(AppSettings& settings, const Json& stored) {
    if (stored.contains("onboarding_completed")) return false;
    // Without a stored flag, a selected model is taken as the sign that onboarding was done.
    settings.onboarding_completed = !settings.selected_model.empty();
    return true;
}

bool migrate_whats_new(AppSettings& settings, const Json& stored) {
    if (stored.contains("whats_new_last_seen_version")) return false;
    settings.whats_new_last_seen_version.clear();
    return true;
}

bool migrate_push_to_talk(AppSettings& settings, const Json& stored) {
    const auto push_to_talk = member_as<bool>(stored, "push_to_talk");
    // The newer member wins by being present, whatever its value.
    if (stored.contains("shortcut_activation") || !push_to_talk) return false;
    settings.shortcut_activation = *push_to_talk ? ShortcutActivation::PushToTalk : ShortcutActivation::Toggle;
    return true;
}

/// The script used to be part of the language.
bool migrate_chinese_script(AppSettings& settings, const Json& stored) {
    if (stored.contains("chinese_script")) return false;
    settings.chinese_script = ChineseScript::AsTranscribed;
    if (settings.selected_language == "zh-Hans") settings.chinese_script = ChineseScript::Simplified;
    if (settings.selected_language == "zh-Hant") settings.chinese_script = ChineseScript::Traditional;
    // The language is shortened last, since the tests above need the full tag: "zh-Hans" ends as
    // Simplified with "zh", while "en" stays "en" with AsTranscribed.
    if (settings.chinese_script != ChineseScript::AsTranscribed) settings.selected_language = "zh";
    return true;
}

/// Before version 2, a GPU was not stored by a stable identity.
bool migrate_schema(AppSettings& settings, const Json& stored) {
    // A missing or unreadable version counts as 0.
    const auto version = member_as<std::uint64_t>(stored, "settings_schema_version").value_or(0);
    if (version >= 2) return false;
    // Version 0 with device 2 falls back to Auto here, whatever the accelerator was; version 0
    // with device 0, or version 1, keeps its accelerator. The device is forgotten in all these
    // cases.
    if (version == 0 && member_as<std::int64_t>(stored, "vocalith_gpu_device").value_or(0) >= 1) {
        settings.vocalith_accelerator = VocalithAcceleratorSetting::Auto;
    }
    settings.vocalith_gpu_device.reset();
    settings.settings_schema_version = 2;
    return true;
}

bool migrate_gpu_without_device(AppSettings& settings) {
    if (settings.vocalith_accelerator != VocalithAcceleratorSetting::Gpu || settings.vocalith_gpu_device) return false;
    settings.vocalith_accelerator = VocalithAcceleratorSetting::Auto;
    return true;
}

bool migrate_overlay_style(AppSettings& settings, const Json& stored) {
    if (stored.contains("overlay_style")) return false;
    const bool was_off = string_member(stored, "overlay_position") == "none";
    settings.overlay_style = was_off ? OverlayStyle::None : OverlayStyle::Live;
    return true;
}

bool apply_settings_migrations(AppSettings& settings, const Json& stored) {
    // Joined with |= and not ||, which would skip the remaining migrations after the first that
    // applied. migrate_schema has to come before migrate_gpu_without_device, which turns a Gpu
    // whose device was just reset into Auto.
    bool changed = migrate_onboarding(settings, stored);
    changed |= migrate_whats_new(settings, stored);
    changed |= migrate_push_to_talk(settings, stored);
    changed |= migrate_chinese_script(settings, stored);
    changed |= migrate_schema(settings, stored);
    changed |= migrate_gpu_without_device(settings);
    changed |= migrate_overlay_style(settings, stored);
    return changed;
}

bool add_missing_bindings(AppSettings& settings) {
    bool changed = false;
    for (const auto& [id, binding] : default_bindings()) {
        // try_emplace leaves an existing binding alone, so the user's own shortcuts survive.
        if (!settings.bindings.try_emplace(id, binding).second) continue;
        kSettingsLog.debug("Adding missing binding: {}", id);
        changed = true;
    }
    return changed;
}

RestoredSettings decode_or_salvage(const Json& stored, const Distribution& distribution) {
    auto decoded = settings_from_value(stored, distribution);
    if (decoded) return {.settings = std::move(*decoded)};
    kSettingsLog.warn("Failed to parse stored settings ({}); salvaging valid fields", decoded.error());
    return {.settings = salvage_settings(stored, distribution), .repaired = true, .dropped = true};
}

}  // namespace

RestoredSettings restore_settings(const Json& stored, const Distribution& distribution) {
    RestoredSettings restored = decode_or_salvage(stored, distribution);
    restored.repaired |= apply_settings_migrations(restored.settings, stored);
    restored.repaired |= add_missing_bindings(restored.settings);
    restored.repaired |= ensure_post_process_defaults(restored.settings, distribution);
    return restored;
}

}  // namespace quenlix
