/*
 * Turns settings commands into a write to the settings store followed by whatever makes the change
 * take effect: a call to a window, overlay, tray or logging service, or an event for listeners.
 * Choices that arrive as text pass through one lenient parser first, so an unknown name ends as a
 * stored default and not as an error. Handlers with no side effect hand over to store_setting. The
 * update check command is the one that can refuse, and it does so before it changes anything.
 */
#include "commands/settings_commands.h"

#include "base/environment.h"
#include "base/json.h"
#include "base/log.h"
#include "base/text.h"
#include "commands/store_setting.h"
#include "feedback/overlay.h"
#include "feedback/tray.h"
#include "settings/conversions.h"
#include "shell/app_windows.h"
#include "shell/autostart.h"
#include "shell/logging.h"

namespace quenlix {
namespace {

// Callers store the value first, so a listener that reads the settings back on this event finds
// the new value there.
void announce(const CommandContext& context, std::string_view setting, const Json& value) {
    context.events().emit("settings-changed", {{"setting", setting}, {"value", value}});
}

/// For the commands that take a value's name as plain text and forgive an unknown one, with a warning.
template <DescribedEnum Enum>
Enum named_or(std::string_view name, Enum fallback, std::string_view what) {
    // A theme text that names no Theme value, for example, logs a warning and comes back as
    // Theme::System; the caller then stores that and still reports success.
    if (const auto value = enum_named<Enum>(name)) return *value;
    Logger("quenlix_lib::shortcut").warn("Invalid {} '{}', defaulting to {}", what, name, name_of(fallback));
    return fallback;
}

}  // namespace

Result<void> change_sound_theme_setting(const CommandContext& context, const std::string& theme) {
    return store_setting<&AppSettings::sound_theme>(context, named_or(theme, SoundTheme::Marimba, "sound theme"));
}

Result<void> change_theme_setting(const CommandContext& context, const std::string& name) {
    // Resolved once, so that the store, the window and the event agree even when the fallback was
    // taken.
    const Theme theme = named_or(name, Theme::System, "theme");
    context.settings().set(&AppSettings::theme, theme);
    context.get<AppWindows>().apply_window_theme(window_theme_of(theme));
    // Sends the name of the resolved theme, not the caller's text: for an unknown name listeners
    // receive that of Theme::System.
    context.events().emit("theme-changed", name_of(theme));
    return {};
}

Result<void> change_overlay_position_setting(const CommandContext& context, const std::string& name) {
    const auto position = named_or(name, OverlayPosition::Bottom, "overlay position");
    context.settings().set(&AppSettings::overlay_position, position);
    // The overlay is handed no value, so the new position has to be in the store before this call.
    context.get<RecordingOverlay>().update_overlay_position();
    return {};
}

Result<void> change_overlay_style_setting(const CommandContext& context, const std::string& name) {
    const auto style = named_or(name, OverlayStyle::Minimal, "overlay style");
    context.settings().set(&AppSettings::overlay_style, style);
    // A new style goes through the same refresh as a new position, again after the store has it.
    context.get<RecordingOverlay>().update_overlay_position();
    return {};
}

Result<void> change_app_language_setting(const CommandContext& context, const std::string& language) {
    // The language is stored just as it came, with no check against a list and no fallback.
    context.settings().set(&AppSettings::app_language, language);
    // Comes after the store, since the tray is not told the language here.
    context.get<Tray>().sync_tray();
    return {};
}

Result<void> change_show_tray_icon_setting(const CommandContext& context, bool enabled) {
    context.settings().set(&AppSettings::show_tray_icon, enabled);
    // Unlike the language change, this passes the flag on directly.
    context.get<Tray>().set_tray_visibility(enabled);
    return {};
}

Result<void> change_start_hidden_setting(const CommandContext& context, bool enabled) {
    context.settings().set(&AppSettings::start_hidden, enabled);
    announce(context, "start_hidden", enabled);
    return {};
}

Result<void> change_autostart_setting(const CommandContext& context, bool enabled) {
    context.settings().set(&AppSettings::autostart_enabled, enabled);
    // Applies the flag outside the settings store; the event follows once this has returned.
    apply_autostart_setting(enabled);
    announce(context, "autostart_enabled", enabled);
    return {};
}

Result<void> change_debug_mode_setting(const CommandContext& context, bool enabled) {
    context.settings().set(&AppSettings::debug_mode, enabled);
    // Switches the running logger too, so the change does not wait for a restart.
    context.get<Logging>().set_debug_mode(enabled);
    announce(context, "debug_mode", enabled);
    return {};
}

Result<void> set_log_level(const CommandContext& context, LogLevel level) {
    // The level arrives as an enum, so no name can be unknown here; it is converted to the
    // logger's own severity and takes effect before it is stored.
    context.get<Logging>().set_level(severity_of(level));
    context.settings().set(&AppSettings::log_level, level);
    return {};
}

Result<void> change_paste_method_setting(const CommandContext& context, const std::string& method) {
    // An unknown method is stored as PasteMethod::CtrlV.
    return store_setting<&AppSettings::paste_method>(context, named_or(method, PasteMethod::CtrlV, "paste method"));
}

// The list holds one entry, the name of TypingTool::Auto, whatever the context; it is the same
// value an unknown tool name falls back to in the setter below.
std::vector<std::string> get_available_typing_tools(const CommandContext&) {
    return {std::string(name_of(TypingTool::Auto))};
}

Result<void> change_typing_tool_setting(const CommandContext& context, const std::string& tool) {
    return store_setting<&AppSettings::typing_tool>(context, named_or(tool, TypingTool::Auto, "typing tool"));
}

Result<void> change_clipboard_handling_setting(const CommandContext& context, const std::string& handling) {
    // An unknown name falls back to DontModify.
    return store_setting<&AppSettings::clipboard_handling>(
        context, named_or(handling, ClipboardHandling::DontModify, "clipboard handling"));
}

Result<void> change_auto_submit_key_setting(const CommandContext& context, const std::string& key) {
    return store_setting<&AppSettings::auto_submit_key>(context,
                                                        named_or(key, AutoSubmitKey::Enter, "auto submit key"));
}

Result<void> change_update_checks_setting(const CommandContext& context, bool enabled) {
    // Checked before the store is touched, so a refusal leaves the setting as it was and sends no
    // event. It refuses both values, also a request to turn the checks off.
    if (update_checks_locked()) {
        return fail("Update checks are disabled by system configuration (QUENLIX_DISABLE_UPDATER)");
    }
    context.settings().set(&AppSettings::update_checks_enabled, enabled);
    announce(context, "update_checks_enabled", enabled);
    return {};
}

Result<void> change_show_whats_new_on_update_setting(const CommandContext& context, bool enabled) {
    context.settings().set(&AppSettings::show_whats_new_on_update, enabled);
    announce(context, "show_whats_new_on_update", enabled);
    return {};
}

Result<void> change_whats_new_last_seen_version_setting(const CommandContext& context, const std::string& version) {
    // The trimmed text is copied into a string of its own, which both the store and the event use;
    // a version sent as " 1.2.0 " is kept and announced as "1.2.0".
    const std::string trimmed(trim(version));
    context.settings().set(&AppSettings::whats_new_last_seen_version, trimmed);
    announce(context, "whats_new_last_seen_version", trimmed);
    return {};
}

}  // namespace quenlix
