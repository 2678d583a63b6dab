/*
 * Offers the tray icon as an object on the session bus, for the desktop to draw. The constructor
 * publishes the menu and the item and then requests a bus name, and once that name is acquired the
 * item registers with the watcher. From then on the desktop reads properties, calls Activate for a
 * click and talks to the menu server, while changes to the shared content are announced by
 * image_changed() and menu_changed(). Menu choices come back through handlers on the single
 * entries.
 */
#include <algorithm>

#include <gdk/gdk.h>
#include <libdbusmenu-glib/dbusmenu-glib.h>
#include <unistd.h>

#include "base/log.h"
#include "base/product.h"
#include "base/text.h"
#include "platform/linux/glib.h"
#include "platform/linux/tray/tray_view.h"

namespace quenlix::platform {
namespace {

using Kind = TrayMenuItem::Kind;

constexpr Logger kLog{"quenlix_lib::tray"};

constexpr const char* kItemPath = "/StatusNotifierItem";
constexpr const char* kMenuPath = "/StatusNotifierItem/Menu";
constexpr const char* kItemInterface = "org.kde.StatusNotifierItem";
// GDBus checks calls against this description before they reach the handlers. A new property
// therefore needs a line here as well as a case in property().
constexpr const char* kItemDescription = R"xml(<node><interface name="org.kde.StatusNotifierItem">
  <property name="Category" type="s" access="read"/>
  <property name="Id" type="s" access="read"/>
  <property name="Title" type="s" access="read"/>
  <property name="Status" type="s" access="read"/>
  <property name="IconName" type="s" access="read"/>
  <property name="IconPixmap" type="a(iiay)" access="read"/>
  <property name="ToolTip" type="(sa(iiay)ss)" access="read"/>
  <property name="ItemIsMenu" type="b" access="read"/>
  <property name="Menu" type="o" access="read"/>
  <method name="Activate"><arg type="i"/><arg type="i"/></method>
  <signal name="NewIcon"/>
</interface></node>)xml";

// The image holds RGBA bytes while the protocol wants ARGB, so the last byte of each pixel moves
// to the front: 10, 20, 30, 255 becomes 255, 10, 20, 30. The size must be a multiple of four, or
// the loop would step past the end. The result is a list with one picture.
GVariant* argb_pixmaps(const Image& image) {
    std::vector<std::uint8_t> pixels = image.pixels;
    for (auto pixel = pixels.begin(); pixel != pixels.end(); pixel += 4) std::rotate(pixel, pixel + 3, pixel + 4);
    return g_variant_new_parsed("[(%i, %i, %@ay)]", image.width, image.height,
                                g_variant_new_fixed_array(G_VARIANT_TYPE_BYTE, pixels.data(), pixels.size(), 1));
}

void describe_item(DbusmenuMenuitem* entry, const TrayMenuItem& item) {
    if (item.kind == Kind::Separator) {
        dbusmenu_menuitem_property_set(entry, "type", "separator");
        return;
    }
    // A single underscore marks the access key in a dbusmenu label, so "my_file" is sent as
    // "my__file" to show one underscore.
    dbusmenu_menuitem_property_set(entry, "label", replace_all(item.text, "_", "__").c_str());
    dbusmenu_menuitem_property_set_bool(entry, "enabled", item.enabled);
    if (item.kind == Kind::Submenu) dbusmenu_menuitem_property_set(entry, "children-display", "submenu");
    if (item.kind == Kind::Check) {
        dbusmenu_menuitem_property_set(entry, "toggle-type", "checkmark");
        // The protocol takes 1 for checked and 0 for unchecked, which is what the bool converts
        // to.
        dbusmenu_menuitem_property_set_int(entry, "toggle-state", item.checked);
    }
    if (item.ctrl_accelerator) {
        const char* key = gdk_keyval_name(gdk_unicode_to_keyval(static_cast<guint32>(*item.ctrl_accelerator)));
        // A shortcut is a list of key presses, each a list of modifiers followed by the key, so
        // Ctrl with "q" is sent as [['Control', 'q']].
        dbusmenu_menuitem_property_set_variant(entry, "shortcut", g_variant_new_parsed("[['Control', %s]]", key));
    }
}

class StatusNotifierItem final : public TrayView {
public:
    StatusNotifierItem(const TrayContent& content, GDBusConnection* bus)
        : content_(content), bus_(g_object_ref(bus)), menu_server_(dbusmenu_server_new(kMenuPath)) {
        // The menu and the object must be in place before the name is requested, because the
        // desktop may read both as soon as the item is registered.
        menu_changed();
        export_object();
        // The watcher drops the item when this name goes away.
        const std::string name = fmt::format("{}-{}-1", kItemInterface, getpid());
        // The callback runs later from the event loop, once the name is acquired. With process id
        // 4242 the name is "org.kde.StatusNotifierItem-4242-1".
        name_ = g_bus_own_name_on_connection(bus, name.c_str(), G_BUS_NAME_OWNER_FLAGS_NONE, register_with_watcher,
                                             nullptr, nullptr, nullptr);
    }

    // Giving up the name withdraws the icon. Unregistering the object is needed too, since its
    // handlers hold a plain pointer to this one.
    ~StatusNotifierItem() override {
        g_bus_unown_name(name_);
        g_dbus_connection_unregister_object(bus_.get(), object_);
    }

    void image_changed() override {
        // The signal carries no picture. It tells the desktop to read IconPixmap again, which
        // property() takes from the current content.
        g_dbus_connection_emit_signal(bus_.get(), nullptr, kItemPath, kItemInterface, "NewIcon", nullptr, nullptr);
    }

    // Replaces the whole tree instead of updating entries. The server holds its own reference to
    // the root, so the temporary handle may release its one.
    void menu_changed() override { dbusmenu_server_set_root(menu_server_.get(), entry_with(content_.menu).get()); }

private:
    // Neither this nor the answer's callback gets a pointer to the item, so an answer that arrives
    // after its destruction does no harm. A refusal is only logged.
    static void register_with_watcher(GDBusConnection* bus, const char* name, gpointer) {
        const auto answered = [](GObject* source, GAsyncResult* result, gpointer) {
            GlibError error;
            const Handle<GVariant, g_variant_unref> answer(
                g_dbus_connection_call_finish(G_DBUS_CONNECTION(source), result, error.out()));
            if (!answer) kLog.warn("Failed to register the tray icon: {}", error.failure().value());
        };
        g_dbus_connection_call(bus, kStatusNotifierWatcher, "/StatusNotifierWatcher", kStatusNotifierWatcher,
                               "RegisterStatusNotifierItem", g_variant_new("(s)", name), nullptr,
                               G_DBUS_CALL_FLAGS_NONE, -1, nullptr, answered, nullptr);
    }

    void export_object() {
        // Activate is the only method in the description, so the name is not checked. Its two
        // coordinates are ignored.
        const auto activate = [](GDBusConnection*, const char*, const char*, const char*, const char*, GVariant*,
                                 GDBusMethodInvocation* call, gpointer self) {
            static_cast<StatusNotifierItem*>(self)->content_.callbacks.on_left_click();
            // The caller waits for a reply even though the method returns nothing. This also gives
            // up the invocation, which must not be used afterwards.
            g_dbus_method_invocation_return_value(call, nullptr);
        };
        const auto get = [](GDBusConnection*, const char*, const char*, const char*, const char* name, GError**,
                            gpointer self) { return static_cast<StatusNotifierItem*>(self)->property(name); };
        const GDBusInterfaceVTable handlers{activate, get, nullptr, {}};
        const Handle<GDBusNodeInfo, g_dbus_node_info_unref> node(
            g_dbus_node_info_new_for_xml(kItemDescription, nullptr));
        // GDBus copies the handler table and keeps a reference to the interface description, so
        // both locals may go out of scope here.
        object_ = g_dbus_connection_register_object(bus_.get(), kItemPath, node->interfaces[0], &handlers, this,
                                                    nullptr, nullptr);
    }

    GVariant* property(std::string_view name) const {
        if (name == "Category") return g_variant_new_string("ApplicationStatus");
        if (name == "Id") return g_variant_new_string(std::string(kApplicationIdentifier).c_str());
        if (name == "Title") return g_variant_new_string(std::string(kProductName).c_str());
        if (name == "Status") return g_variant_new_string("Active");
        if (name == "IconName") return g_variant_new_string("");
        if (name == "IconPixmap") return argb_pixmaps(content_.image);
        // The fields are icon name, pictures, title and text. The tooltip goes into the title.
        if (name == "ToolTip") return g_variant_new_parsed("('', @a(iiay) [], %s, '')", content_.tooltip.c_str());
        // Tells the desktop that a left click should call Activate and not open the menu.
        if (name == "ItemIsMenu") return g_variant_new_boolean(FALSE);
        // What remains is "Menu", as GDBus turns away names that the description lacks.
        return g_variant_new_object_path(kMenuPath);
    }

    // Returns an entry that has its children but no properties of its own. The caller describes it
    // from the item it stands for, and the root stays plain. Appending takes a reference, so the
    // local handle can let go of the child.
    GObjectHandle<DbusmenuMenuitem> entry_with(const TrayMenu& children) const {
        GObjectHandle<DbusmenuMenuitem> parent(dbusmenu_menuitem_new());
        for (const TrayMenuItem& item : children) {
            const auto entry = entry_with(item.children);
            describe_item(entry.get(), item);
            report_item_on_signal(entry.get(), "item-activated", content_, item);
            dbusmenu_menuitem_child_append(parent.get(), entry.get());
        }
        return parent;
    }

    const TrayContent& content_;
    GObjectHandle<GDBusConnection> bus_;
    GObjectHandle<DbusmenuServer> menu_server_;
    guint object_ = 0;
    guint name_ = 0;
};

}  // namespace

std::unique_ptr<TrayView> create_status_notifier_item(const TrayContent& content, GDBusConnection* bus) {
    return std::make_unique<StatusNotifierItem>(content, bus);
}

}  // namespace quenlix::platform
