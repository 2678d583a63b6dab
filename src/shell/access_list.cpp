/*
 * Decides which window may call which command of the shell's services, from a fixed table of
 * grants. is_granted takes the key apart, finds the service's row and then looks for the command
 * in it. Whatever is not listed is refused.
 */
#include "shell/access_list.h"

#include <algorithm>

#include "base/text.h"
#include "shell/events.h"

namespace quenlix {
namespace {

enum class Grantee { BothWindows, MainWindow };

// One service and the commands granted to it. A service needs a single row, since the lookup stops
// at the first that matches.
struct Grant {
    std::string_view service;
    /// Separated by blanks.
    std::string_view commands;
    Grantee grantee = Grantee::BothWindows;
};

// Neighbouring literals are joined without a gap, so a line that continues must end in a blank:
// without it, "version" and "shell_version" would become one word and neither would be granted. A
// command left out, such as "write_file" of "fs", is refused to both windows.
constexpr Grant kGrants[] = {
    {"app",
     "bundle_type identifier name register_listener remove_listener supports_multiple_windows version "
     "shell_version"},
    {"autostart", "enable disable is_enabled", Grantee::MainWindow},
    {"dialog", "ask confirm message open save"},
    {"event", "emit emit_to listen unlisten"},
    {"fs",
     "read_dir read_file read open read_text_file read_text_file_lines read_text_file_lines_next seek stat lstat "
     "fstat exists watch unwatch"},
    {"global-shortcut", "is_registered register unregister unregister_all"},
    {"image", "from_bytes from_path new rgba size"},
    {"macos-permissions",
     "check_accessibility_permission request_accessibility_permission check_camera_permission "
     "request_camera_permission check_full_disk_access_permission request_full_disk_access_permission "
     "check_input_monitoring_permission request_input_monitoring_permission check_microphone_permission "
     "request_microphone_permission check_screen_recording_permission request_screen_recording_permission"},
    {"menu",
     "append create_default get insert is_checked is_enabled items new popup prepend remove remove_at "
     "set_accelerator set_as_app_menu set_as_help_menu_for_nsapp set_as_window_menu "
     "set_as_windows_menu_for_nsapp set_checked set_enabled set_icon set_text text"},
    {"opener", "open_url reveal_item_in_dir"},
    {"os", "locale"},
    {"path", "basename dirname extname is_absolute join normalize resolve resolve_directory"},
    {"process", "exit restart"},
    {"resources", "close"},
    {"store", "clear delete entries get get_store has keys length load reload reset save set values"},
    {"tray",
     "get_by_id new remove_by_id set_icon set_icon_as_template set_icon_with_as_template set_menu "
     "set_show_menu_on_left_click set_temp_dir_path set_title set_tooltip set_visible"},
    {"updater", "check download download_and_install install"},
    {"webview", "get_all_webviews internal_toggle_devtools webview_position webview_size"},
    {"window",
     "activity_name available_monitors current_monitor cursor_position get_all_windows inner_position "
     "inner_size internal_toggle_maximize is_always_on_top is_closable is_decorated is_enabled is_focused "
     "is_fullscreen is_maximizable is_maximized is_minimizable is_minimized is_resizable is_visible "
     "monitor_from_point outer_position outer_size primary_monitor scale_factor scene_identifier theme title"},
};

}  // namespace

bool is_granted(std::string_view window, std::string_view key) {
    // The application's own commands lack the prefix and would be refused here, so they are not to
    // be asked about.
    if (!key.starts_with(kPluginPrefix)) return false;
    // "plugin:fs|read_file" gives "fs" and "read_file". Exactly two names are required:
    // "plugin:fs" and "plugin:fs|read|stat" are both refused.
    const auto names = split(key.substr(kPluginPrefix.size()), '|');
    const auto grant = std::ranges::find(kGrants, names.front(), &Grant::service);
    if (names.size() != 2 || grant == std::end(kGrants)) return false;

    // A label other than these two gets nothing, whatever the service.
    const bool names_window =
        window == kMainWindow || (window == kOverlayWindow && grant->grantee == Grantee::BothWindows);
    // Compares whole words, so a grant of "read_file" does not cover "read_fil".
    return names_window && std::ranges::count(split(grant->commands, ' '), names[1]) > 0;
}

}  // namespace quenlix
