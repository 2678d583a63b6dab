#include "platform/tray_icon.h"

#include "base/executor.h"
#include "platform/linux/glib.h"
#include "platform/linux/tray/tray_view.h"

namespace quenlix::platform {
namespace {

/// Speaks StatusNotifierItem while the session has a watcher for it, and the older X11 protocol otherwise.
class LinuxTrayIcon final : public TrayIcon {
public:
    explicit LinuxTrayIcon(TrayContent content) : content_(std::move(content)) {
        // One of the two is called once the event loop runs, also when there is no session bus at all.
        const auto appeared = [](GDBusConnection* bus, const char*, const char*, gpointer self) {
            static_cast<LinuxTrayIcon*>(self)->use_watcher_on(bus);
        };
        const auto vanished = [](GDBusConnection*, const char*, gpointer self) {
            static_cast<LinuxTrayIcon*>(self)->use_watcher_on(nullptr);
        };
        watch_ = g_bus_watch_name(G_BUS_TYPE_SESSION, kStatusNotifierWatcher, G_BUS_NAME_WATCHER_FLAGS_NONE, appeared,
                                  vanished, this, nullptr);
    }

    ~LinuxTrayIcon() override { g_bus_unwatch_name(watch_); }

    Result<void> set_image(const Image& image) override {
        content_.image = image;
        if (view_) view_->image_changed();
        return {};
    }

    Result<void> set_menu(TrayMenu menu) override {
        content_.menu = std::move(menu);
        if (view_) view_->menu_changed();
        return {};
    }

    Result<void> set_visible(bool visible) override {
        if (std::exchange(visible_, visible) != visible) replace_view();
        return {};
    }

private:
    void use_watcher_on(GDBusConnection* bus) {
        watcher_bus_ = bus;
        replace_view();
    }

    // Hiding withdraws the item altogether, since desktops only move a "passive" one to an overflow list.
    void replace_view() {
        view_.reset();
        if (!visible_ || !watcher_bus_) return;
        view_ = *watcher_bus_ != nullptr ? create_status_notifier_item(content_, *watcher_bus_)
                                         : create_status_icon(content_);
    }

    TrayContent content_;
    bool visible_ = true;
    /// Empty until the bus has answered, and null while there is no watcher.
    std::optional<GDBusConnection*> watcher_bus_;
    std::unique_ptr<TrayView> view_;
    guint watch_ = 0;
};

}  // namespace

void report_item_on_signal(gpointer source, const char* signal, const TrayContent& content, const TrayMenuItem& item) {
    const auto run = [](Job* report) { run_guarded(*report); };
    const auto release = [](gpointer report, GClosure*) { delete static_cast<Job*>(report); };
    g_signal_connect_data(source, signal, reinterpret_cast<GCallback>(+run),
                          new Job(std::bind_front(content.callbacks.on_menu_item, item.id)), release,
                          G_CONNECT_SWAPPED);
}

Result<std::unique_ptr<TrayIcon>> create_tray_icon(const Image& image, std::string tooltip, TrayCallbacks callbacks) {
    return std::make_unique<LinuxTrayIcon>(TrayContent{image, std::move(tooltip), {}, std::move(callbacks)});
}

}  // namespace quenlix::platform
