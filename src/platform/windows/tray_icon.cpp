#include "platform/tray_icon.h"

#include "base/platform/windows/wide_text.h"
#include "base/text.h"
#include "platform/windows/native_window.h"

#include <shellapi.h>
#include <windowsx.h>

namespace quenlix::platform {
namespace {

using IconHandle = Handle<HICON__, DestroyIcon>;
using MenuHandle = Handle<HMENU__, DestroyMenu>;

constexpr UINT kIconEvent = WM_APP;

Result<IconHandle> make_icon(Image image) {
    // The system wants blue first, and a mask that the alpha channel makes idle.
    for (std::size_t red = 0; red < image.pixels.size(); red += 4) std::swap(image.pixels[red], image.pixels[red + 2]);
    const std::vector<BYTE> mask(image.pixels.size());
    IconHandle icon(CreateIcon(nullptr, image.width, image.height, 1, 32, mask.data(), image.pixels.data()));
    if (!icon) return system_failure();
    return icon;
}

std::wstring label_of(const TrayMenuItem& item) {
    std::string label = replace_all(item.text, "&", "&&");
    if (item.ctrl_accelerator) label += fmt::format("\tCtrl+{}", *item.ctrl_accelerator);
    return to_wide(label);
}

/// The command of an item is its place in `ids`, counted from 1.
MenuHandle make_menu(const TrayMenu& items, std::vector<std::string>& ids) {
    MenuHandle menu(CreatePopupMenu());
    for (const TrayMenuItem& item : items) {
        const UINT state = (item.enabled ? MF_ENABLED : MF_GRAYED) | (item.checked ? MF_CHECKED : MF_UNCHECKED);
        if (item.kind == TrayMenuItem::Kind::Separator) {
            AppendMenuW(menu.get(), MF_SEPARATOR, 0, nullptr);
        } else if (item.kind == TrayMenuItem::Kind::Submenu) {
            const auto submenu = reinterpret_cast<UINT_PTR>(make_menu(item.children, ids).release());
            AppendMenuW(menu.get(), state | MF_POPUP, submenu, label_of(item).c_str());
        } else {
            ids.push_back(item.id);
            AppendMenuW(menu.get(), state, ids.size(), label_of(item).c_str());
        }
    }
    return menu;
}

class NotifyIcon final : public TrayIcon {
public:
    static Result<std::unique_ptr<TrayIcon>> create(const Image& image, std::string_view tooltip,
                                                    TrayCallbacks callbacks) {
        ASSIGN_OR_RETURN(auto icon, make_icon(image));
        auto tray = std::make_unique<NotifyIcon>(std::move(icon), tooltip, std::move(callbacks));
        ASSIGN_OR_RETURN(tray->window_, NativeWindow::create({.class_name = L"QuenlixTray"},
                                                             std::bind_front(&NotifyIcon::handle_message, tray.get())));
        // The bar has fewer rights than a program that was started as administrator.
        ChangeWindowMessageFilterEx(tray->window_->handle(), tray->bar_created_, MSGFLT_ALLOW, nullptr);
        tray->publish();
        return tray;
    }

    NotifyIcon(IconHandle icon, std::string_view tooltip, TrayCallbacks callbacks)
        : icon_(std::move(icon)), tooltip_(to_wide(tooltip)), callbacks_(std::move(callbacks)) {}

    ~NotifyIcon() override {
        if (window_) (void)set_visible(false);
    }

    Result<void> set_image(const Image& image) override {
        ASSIGN_OR_RETURN(icon_, make_icon(image));
        publish();
        return {};
    }

    Result<void> set_menu(TrayMenu menu) override {
        menu_ = std::move(menu);
        return {};
    }

    Result<void> set_visible(bool visible) override {
        is_visible_ = visible;
        publish();
        return {};
    }

private:
    // This fails only while there is no bar, and the one that starts then announces itself.
    void publish() {
        NOTIFYICONDATAW data{
            .cbSize = sizeof(NOTIFYICONDATAW),
            .hWnd = window_->handle(),
            .uID = 1,
            .uFlags = NIF_MESSAGE | NIF_ICON | NIF_TIP | NIF_SHOWTIP,
            .uCallbackMessage = kIconEvent,
            .hIcon = icon_.get(),
        };
        tooltip_.copy(data.szTip, ARRAYSIZE(data.szTip) - 1);
        data.uVersion = NOTIFYICON_VERSION_4;
        if (!is_visible_) {
            Shell_NotifyIconW(NIM_DELETE, &data);
        } else if (Shell_NotifyIconW(NIM_MODIFY, &data) || Shell_NotifyIconW(NIM_ADD, &data)) {
            Shell_NotifyIconW(NIM_SETVERSION, &data);
        }
    }

    void open_menu(int x, int y) {
        std::vector<std::string> ids;
        const MenuHandle menu = make_menu(menu_, ids);
        const HWND owner = window_->handle();
        // A click elsewhere closes the menu only if its owner is in front, and it opens a second time only if the
        // owner has had a message since.
        SetForegroundWindow(owner);
        const int command = TrackPopupMenuEx(menu.get(), TPM_RETURNCMD | TPM_RIGHTBUTTON, x, y, owner, nullptr);
        PostMessageW(owner, WM_NULL, 0, 0);
        if (command > 0) callbacks_.on_menu_item(ids.at(command - 1));
    }

    std::optional<LRESULT> handle_message(UINT message, WPARAM wparam, LPARAM lparam) {
        if (message == bar_created_) publish();
        // The owner is left in front after its menu, where Alt+F4 would destroy it.
        if (message == WM_CLOSE) return 0;
        if (message != kIconEvent) return std::nullopt;
        switch (LOWORD(lparam)) {
            case NIN_SELECT:
            case NIN_KEYSELECT: callbacks_.on_left_click(); break;
            case WM_CONTEXTMENU: open_menu(GET_X_LPARAM(wparam), GET_Y_LPARAM(wparam)); break;
        }
        return 0;
    }

    const UINT bar_created_ = RegisterWindowMessageW(L"TaskbarCreated");
    IconHandle icon_;
    std::wstring tooltip_;
    TrayCallbacks callbacks_;
    TrayMenu menu_;
    bool is_visible_ = true;
    std::unique_ptr<NativeWindow> window_;
};

}  // namespace

Result<std::unique_ptr<TrayIcon>> create_tray_icon(const Image& image, std::string tooltip, TrayCallbacks callbacks) {
    return NotifyIcon::create(image, tooltip, std::move(callbacks));
}

}  // namespace quenlix::platform
