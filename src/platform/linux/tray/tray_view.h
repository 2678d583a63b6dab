#pragma once

#include <gio/gio.h>

#include "platform/tray_icon.h"

namespace quenlix::platform {

struct TrayContent {
    Image image;
    std::string tooltip;
    TrayMenu menu;
    TrayCallbacks callbacks;
};

/// Shows a `TrayContent`, which outlives it, by one of the two tray protocols for as long as it lives.
class TrayView {
public:
    TrayView() = default;
    TrayView(const TrayView&) = delete;
    TrayView& operator=(const TrayView&) = delete;
    virtual ~TrayView() = default;

    virtual void image_changed() = 0;
    virtual void menu_changed() = 0;
};

/// The bus name of the service with which a StatusNotifierItem registers.
inline constexpr const char* kStatusNotifierWatcher = "org.kde.StatusNotifierWatcher";

/// An object on the session bus that the desktop draws itself, with a menu in the dbusmenu protocol.
std::unique_ptr<TrayView> create_status_notifier_item(const TrayContent& content, GDBusConnection* bus);

/// A small window embedded in an X11 system tray, with a GTK menu.
std::unique_ptr<TrayView> create_status_icon(const TrayContent& content);

/// Reports an item whenever `source` emits a signal, whose own arguments are ignored.
void report_item_on_signal(gpointer source, const char* signal, const TrayContent& content, const TrayMenuItem& item);

}  // namespace quenlix::platform
