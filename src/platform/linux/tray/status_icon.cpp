// GTK has deprecated its status icon, but offers nothing else for the desktops that know only this protocol.
#define GDK_DISABLE_DEPRECATION_WARNINGS

#include <gtk/gtk.h>

#include "platform/linux/glib.h"
#include "platform/linux/tray/tray_view.h"

namespace quenlix::platform {
namespace {

using Kind = TrayMenuItem::Kind;

GtkWidget* new_check_item(const TrayMenuItem& item) {
    GtkWidget* widget = gtk_check_menu_item_new_with_label(item.text.c_str());
    // Setting the state can itself emit "activate", so it has to happen before new_menu() connects
    // the reporting handler.
    gtk_check_menu_item_set_active(GTK_CHECK_MENU_ITEM(widget), item.checked);
    return widget;
}

GtkWidget* new_item(const TrayMenuItem& item) {
    // A separator has no label, so it must not reach the accelerator code, which casts the item's
    // child to one.
    if (item.kind == Kind::Separator) return gtk_separator_menu_item_new();
    GtkWidget* widget =
        item.kind == Kind::Check ? new_check_item(item) : gtk_menu_item_new_with_label(item.text.c_str());
    gtk_widget_set_sensitive(widget, item.enabled);
    // This only displays the shortcut beside the text. It does not make the key work.
    if (item.ctrl_accelerator) {
        gtk_accel_label_set_accel(GTK_ACCEL_LABEL(gtk_bin_get_child(GTK_BIN(widget))),
                                  gdk_unicode_to_keyval(static_cast<guint32>(*item.ctrl_accelerator)),
                                  GDK_CONTROL_MASK);
    }
    return widget;
}

// Draws nothing itself: it hands the picture to GTK's status icon and turns the icon's two signals
// into a left click report and a popup menu. It reads the shared content at the time of use, so
// the change methods take no arguments.
class StatusIcon final : public TrayView {
public:
    explicit StatusIcon(const TrayContent& content) : content_(content), icon_(gtk_status_icon_new()) {
        image_changed();
        gtk_status_icon_set_tooltip_text(icon_.get(), content.tooltip.c_str());
        connect_signal(icon_.get(), "activate", this,
                       [](GtkStatusIcon*, StatusIcon* self) { self->content_.callbacks.on_left_click(); });
        connect_signal(icon_.get(), "popup-menu", this, [](GtkStatusIcon*, guint button, guint time, StatusIcon* self) {
            self->open_menu(button, time);
        });
    }

    void image_changed() override {
        const Image& image = content_.image;
        // g_bytes_new copies the pixels, so the picture does not depend on the image, which may be
        // replaced later. The rows are packed RGBA without padding: a width of 32 makes 128 bytes
        // a row.
        const Handle<GBytes, g_bytes_unref> bytes(g_bytes_new(image.pixels.data(), image.pixels.size()));
        const GObjectHandle<GdkPixbuf> picture(gdk_pixbuf_new_from_bytes(bytes.get(), GDK_COLORSPACE_RGB, TRUE, 8,
                                                                         image.width, image.height, 4 * image.width));
        gtk_status_icon_set_from_pixbuf(icon_.get(), picture.get());
    }

    // Destroys a menu that may be open with outdated entries. The next popup reads the new
    // content.
    void menu_changed() override { open_menu_.reset(); }

private:
    // Built anew each time, because a GTK check item toggles itself when it is clicked.
    void open_menu(guint button, guint time) {
        // gtk_menu_popup returns while the menu is still showing, so the member keeps it alive. It
        // is destroyed when the next one opens, the menu changes or this object goes.
        open_menu_.reset(new_menu(content_.menu));
        gtk_widget_show_all(open_menu_.get());
        gtk_menu_popup(GTK_MENU(open_menu_.get()), nullptr, nullptr, gtk_status_icon_position_menu, icon_.get(), button,
                       time);
    }

    GtkWidget* new_menu(const TrayMenu& items) const {
        GtkWidget* menu = gtk_menu_new();
        for (const TrayMenuItem& item : items) {
            GtkWidget* widget = new_item(item);
            // An item with children only opens them and reports nothing itself. The recursion
            // builds the nested menu first, to any depth.
            if (item.kind == Kind::Submenu) {
                gtk_menu_item_set_submenu(GTK_MENU_ITEM(widget), new_menu(item.children));
            } else {
                report_item_on_signal(widget, "activate", content_, item);
            }
            gtk_menu_shell_append(GTK_MENU_SHELL(menu), widget);
        }
        return menu;
    }

    const TrayContent& content_;
    GObjectHandle<GtkStatusIcon> icon_;
    Handle<GtkWidget, gtk_widget_destroy> open_menu_;
};

}  // namespace

std::unique_ptr<TrayView> create_status_icon(const TrayContent& content) {
    return std::make_unique<StatusIcon>(content);
}

}  // namespace quenlix::platform
