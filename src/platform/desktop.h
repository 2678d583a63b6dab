#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "base/executor.h"
#include "base/path.h"
#include "base/result.h"
#include "platform/web_window.h"

namespace quenlix::platform {

/// What the web views fetch from the program itself.
enum class Protocol {
    Pages,  ///< The embedded front end.
    Files,  ///< Recordings on the disk.
};

/// Scheme and host under which a protocol is served, without a trailing slash.
std::string_view origin_of(Protocol protocol);

struct WebRequest {
    Protocol protocol;
    /// The whole URL, as the web view asked for it.
    std::string url;
    /// The Range header, if any.
    std::string range;
};

struct WebResponse {
    int status = 200;
    std::string content_type;
    std::string body;
    /// Besides Content-Type.
    std::vector<std::pair<std::string, std::string>> headers;
};

struct Monitor {
    /// All of it, task bars included.
    Rect bounds;
    double scale_factor = 1.0;
};

struct Question {
    enum class Kind { Info, Warning, Error };

    Kind kind = Kind::Info;
    std::string title;
    std::string message;
    std::string yes_label;
    std::string no_label;
};

/// The callbacks come on the main thread.
struct DesktopOptions {
    fs::path webview_dir;
    /// A PNG picture, for systems that do not take the icon from the program file.
    std::string_view window_icon;
    std::function<WebResponse(const WebRequest&)> serve;
    /// The system has changed between its light and dark themes.
    std::function<void(WindowTheme)> on_theme_changed;
};

/// The window system and its event loop. `post` and `quit` are safe on any thread; the rest is for the main thread.
class Desktop : public Executor {
public:
    /// Returns after `quit`, or when the system asks the program to end.
    virtual void run() = 0;
    virtual void quit() = 0;

    virtual Result<std::unique_ptr<WebWindow>> create_window(WindowOptions options) = 0;

    /// Shows a yes/no dialog over the main window and returns at once.
    virtual void ask(const Question& question, std::function<void(bool confirmed)> answer) = 0;

    virtual std::vector<Monitor> monitors() const = 0;
    virtual std::optional<Monitor> primary_monitor() const = 0;

    /// The user's accessibility text size in percent, where the system has one that the web view follows.
    virtual std::optional<std::uint32_t> text_scale_percent() const = 0;

    /// Whether the system's own bars, where the tray icon sits, are light. Safe on any thread.
    virtual bool system_uses_light_theme() const = 0;
};

/// Fails when there is no display or no web view. The calling thread becomes the main thread.
Result<std::unique_ptr<Desktop>> create_desktop(DesktopOptions options);

}  // namespace quenlix::platform
