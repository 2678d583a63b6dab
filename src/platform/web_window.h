#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "base/result.h"

namespace quenlix::platform {

/// In physical pixels of the whole desktop.
struct Point {
    int x = 0;
    int y = 0;
};

struct Rect {
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;

    bool operator==(const Rect&) const = default;
};

enum class WindowTheme { System, Light, Dark };

enum class WindowKind {
    /// Decorated and resizable, but never smaller than at first. The browser's own shortcut keys are off.
    Main,
    /// Transparent, undecorated, above all others, absent from the task bar, and never given the focus.
    Overlay,
};

/// The callbacks come on the main thread.
struct WindowOptions {
    WindowKind kind;
    std::string title;
    /// The inner size in logical pixels.
    int width;
    int height;
    std::string url;
    /// Runs in each top-level document before the page's own scripts.
    std::string initial_script;

    /// The page has posted a text to its host; `source` is the URL of its document.
    std::function<void(std::string_view source, std::string_view message)> on_message;
    /// Asked before every navigation. New windows are always refused.
    std::function<bool(std::string_view url)> allows_navigation;
    /// The user wants the window closed. Nothing happens to it unless this does it.
    std::function<void()> on_close_requested;
};

/// A window filled by a web view. It begins hidden, and empty until its page is loaded. Main thread only.
class WebWindow {
public:
    virtual ~WebWindow() = default;

    /// Begins to load the page of the options: once it is wanted, and again when the page's process has ended.
    virtual Result<void> load_page() = 0;

    virtual Result<void> show() = 0;
    virtual Result<void> hide() = 0;
    virtual Result<void> unminimize() = 0;
    virtual Result<void> focus() = 0;
    virtual Result<void> set_theme(WindowTheme theme) = 0;

    /// Moves and sizes the window without raising, showing or activating it.
    virtual Result<void> set_bounds(Rect bounds) = 0;

    /// Shows the window above all others without activating it.
    virtual void raise_topmost() = 0;

    /// Scripts run in the order given.
    virtual void evaluate(const std::string& script) = 0;
};

}  // namespace quenlix::platform
