#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>

#include "platform/desktop.h"

namespace quenlix {

/// Owns the program's windows by label. Once made they stay for the whole run: closing one only hides it.
/// Main thread only, except where said.
class AppWindows {
public:
    using MessageHandler = std::function<void(std::string_view window, std::string_view source, std::string_view text)>;

    AppWindows(platform::Desktop& desktop, std::string page_script, MessageHandler on_message);

    /// The main window's page begins to load at once.
    Result<void> create_main_window();
    /// The overlay's page waits for its window's `load_page`.
    Result<void> create_overlay_window();

    /// Null when there is no such window.
    platform::WebWindow* find(std::string_view label) const;

    /// Brings the main window to the front. Safe on any thread; failures are logged.
    void show_main_window();

    void apply_window_theme(platform::WindowTheme theme);

private:
    Result<void> create(std::string_view label, std::string_view page, platform::WindowOptions options);
    void present_main_window();

    platform::Desktop& desktop_;
    std::string page_script_;
    MessageHandler on_message_;
    std::map<std::string, std::unique_ptr<platform::WebWindow>, std::less<>> windows_;
};

}  // namespace quenlix
