#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "base/result.h"
#include "platform/image.h"

namespace quenlix::platform {

struct TrayMenuItem {
    enum class Kind { Action, Check, Submenu, Separator };

    Kind kind = Kind::Action;
    std::string id;
    /// Shown as it stands: the back end escapes whatever its menus would read as a mnemonic.
    std::string text;
    bool enabled = true;
    /// A click never changes it; only a new menu does.
    bool checked = false;
    /// Shown beside the text as "Ctrl+Q". It is not a global shortcut.
    std::optional<char> ctrl_accelerator;
    std::vector<TrayMenuItem> children;
};

using TrayMenu = std::vector<TrayMenuItem>;

/// They come on the main thread.
struct TrayCallbacks {
    /// The left button was released on the icon, or clicked twice. Only the right one opens the menu.
    std::function<void()> on_left_click;
    std::function<void(const std::string& id)> on_menu_item;
};

/// The program's icon in the notification area. It keeps what it was given while hidden, and comes back by itself
/// when the desktop's bar starts late or restarts. Main thread only.
class TrayIcon {
public:
    virtual ~TrayIcon() = default;

    /// A square picture, to be scaled to the size of the bar's icons.
    virtual Result<void> set_image(const Image& image) = 0;
    virtual Result<void> set_menu(TrayMenu menu) = 0;
    virtual Result<void> set_visible(bool visible) = 0;
};

/// The icon begins visible and without a menu. A desktop that has no notification area is not an error.
Result<std::unique_ptr<TrayIcon>> create_tray_icon(const Image& image, std::string tooltip, TrayCallbacks callbacks);

}  // namespace quenlix::platform
