/*
 * Joins a native window to the web view that fills it, for both the main window and the overlay.
 * Window messages drive the view: changes of position resize it and show or hide it, setting
 * changes recolour it, and focus is passed into it. The native window comes first and the view
 * later, so messages that arrive in between find no view and are mostly left to the system. The
 * overlay differs throughout: it is transparent, takes no focus and ignores themes.
 */
#include "platform/windows/win32_web_window.h"

#include <algorithm>

#include <dwmapi.h>

#include "base/platform/windows/wide_text.h"
#include "platform/windows/system_theme.h"

namespace quenlix::platform {
namespace {

constexpr NativeWindow::Options kMainWindow{
    .class_name = L"QuenlixMain", .style = WS_OVERLAPPEDWINDOW | WS_CLIPCHILDREN, .extended_style = WS_EX_APPWINDOW};
constexpr NativeWindow::Options kOverlayWindow{.class_name = L"QuenlixOverlay",
                                               .extended_style = WS_EX_NOACTIVATE | WS_EX_TOOLWINDOW | WS_EX_TOPMOST};

constexpr webview2::Colour kTransparent{0, 0, 0, 0};
constexpr webview2::Colour kLight{255, 255, 255, 255};
constexpr webview2::Colour kDark{255, 10, 10, 10};

// DWMWA_USE_IMMERSIVE_DARK_MODE, and the number that it had before Windows 10 version 2004.
constexpr DWORD kDarkFrame = 20;
constexpr DWORD kEarlyDarkFrame = 19;

const NativeWindow::Options& native_options(WindowKind kind) {
    return kind == WindowKind::Overlay ? kOverlayWindow : kMainWindow;
}

}  // namespace

Result<std::unique_ptr<Win32WebWindow>> Win32WebWindow::create(WindowOptions options, const webview2::Runtime& runtime,
                                                               Executor& main_thread) {
    const std::wstring title = to_wide(options.title);
    NativeWindow::Options native = native_options(options.kind);
    // Only a pointer is stored, so the title text must live until the native window has been made.
    native.title = title.c_str();

    std::unique_ptr<Win32WebWindow> made(new Win32WebWindow(std::move(options)));
    // The handler is bound to the object's address before the window exists, because creating a
    // window already sends messages. The object therefore lives on the heap and is never moved.
    ASSIGN_OR_RETURN(made->window_,
                     NativeWindow::create(native, std::bind_front(&Win32WebWindow::handle_message, made.get())));
    made->centre();
    ASSIGN_OR_RETURN(made->view_, webview2::WebView::create(made->handle(), made->options_, runtime, main_thread)
                                      .context("WebView2 could not make a web view"));
    if (made->is_overlay()) made->make_transparent();
    made->apply_theme();
    // The position changes caused by centring came before there was a view, so its bounds and
    // visibility are set once here.
    made->fit_view();
    return made;
}

SIZE Win32WebWindow::initial_size() const {
    const int dpi = static_cast<int>(GetDpiForWindow(handle()));
    // At 144 dpi, a logical width of 800 becomes 800 * 144 / 96 = 1200 pixels. The frame is added
    // afterwards, at the same dpi.
    const auto physical = [dpi](int logical) { return MulDiv(logical, dpi, USER_DEFAULT_SCREEN_DPI); };
    RECT frame{0, 0, physical(options_.width), physical(options_.height)};
    const auto& native = native_options(options_.kind);
    AdjustWindowRectExForDpi(&frame, native.style, FALSE, native.extended_style, dpi);
    return {frame.right - frame.left, frame.bottom - frame.top};
}

void Win32WebWindow::centre() {
    MONITORINFO monitor{.cbSize = sizeof(MONITORINFO)};
    GetMonitorInfoW(MonitorFromWindow(handle(), MONITOR_DEFAULTTOPRIMARY), &monitor);
    // The work area leaves out the taskbar. In one 1920 wide, a window of 1200 gets a left margin
    // of 720 / 2 = 360. One of 2000 would get a negative margin, which is raised to 0.
    const RECT& area = monitor.rcWork;
    const SIZE size = initial_size();
    // On a screen that is too small, the title bar stays within reach.
    (void)set_bounds({area.left + std::max(0L, area.right - area.left - size.cx) / 2,
                      area.top + std::max(0L, area.bottom - area.top - size.cy) / 2, size.cx, size.cy});
}

// Asking for a blur, here of nothing, is what makes the compositor honour the alpha of a window that is not layered.
void Win32WebWindow::make_transparent() {
    const Handle<HRGN__, DeleteObject> nothing(CreateRectRgn(0, 0, -1, -1));
    const DWM_BLURBEHIND blur{.dwFlags = DWM_BB_ENABLE | DWM_BB_BLURREGION, .fEnable = TRUE, .hRgnBlur = nothing.get()};
    DwmEnableBlurBehindWindow(handle(), &blur);
    // What GDI paints black has no alpha.
    SetClassLongPtrW(handle(), GCLP_HBRBACKGROUND, reinterpret_cast<LONG_PTR>(GetStockObject(BLACK_BRUSH)));
    view_->set_background(kTransparent);
}

void Win32WebWindow::apply_theme() {
    // The overlay must keep its transparent background, which a theme colour would replace.
    if (is_overlay()) return;
    is_light_ = theme_ == WindowTheme::System ? SystemTheme::read().light_windows : theme_ == WindowTheme::Light;
    view_->set_background(is_light_ ? kLight : kDark);

    const BOOL dark = !is_light_;
    // Systems that do not know the newer number reject it, and that failure selects the older one.
    if (FAILED(DwmSetWindowAttribute(handle(), kDarkFrame, &dark, sizeof(dark)))) {
        DwmSetWindowAttribute(handle(), kEarlyDarkFrame, &dark, sizeof(dark));
    }
    // Windows 10 repaints the title bar only when it turns active or inactive.
    const bool active = GetActiveWindow() == handle();
    // The title bar is first drawn in the opposite state and then in the true one. This order
    // forces a repaint and leaves the right look behind.
    DefWindowProcW(handle(), WM_NCACTIVATE, !active, 0);
    DefWindowProcW(handle(), WM_NCACTIVATE, active, 0);
}

void Win32WebWindow::fit_view() {
    const bool minimized = IsIconic(handle());
    // A minimized window has no useful client area, so the view keeps its last bounds until the
    // window is restored.
    if (RECT inside; !minimized && GetClientRect(handle(), &inside)) view_->set_bounds(inside);
    view_->set_visible(IsWindowVisible(handle()) && !minimized);
    view_->window_has_moved();
}

std::optional<LRESULT> Win32WebWindow::handle_message(UINT message, WPARAM, LPARAM lparam) {
    // The system's own answer would destroy the window.
    if (!view_) return message == WM_CLOSE ? std::optional<LRESULT>(0) : std::nullopt;

    switch (message) {
        case WM_CLOSE: options_.on_close_requested(); return 0;
        // Showing, hiding, moving, resizing and minimizing all end in this message, so the methods
        // below need not update the view themselves.
        case WM_WINDOWPOSCHANGED: fit_view(); break;
        case WM_SETTINGCHANGE: apply_theme(); break;
        case WM_MOUSEACTIVATE:
            // The click still reaches the overlay, but the program in use stays active.
            if (is_overlay()) return MA_NOACTIVATE;
            break;
        case WM_SETFOCUS:
            if (!is_overlay()) view_->take_focus();
            break;
        case WM_GETMINMAXINFO:
            if (!is_overlay()) {
                // The initial size is also the smallest one. It is worked out anew each time, so
                // it follows the dpi of the present monitor.
                const SIZE least = initial_size();
                reinterpret_cast<MINMAXINFO*>(lparam)->ptMinTrackSize = {least.cx, least.cy};
            }
            return 0;
        case WM_DPICHANGED:
            // The overlay's bounds were worked out for the monitor that it is moving to.
            if (const RECT& to = *reinterpret_cast<const RECT*>(lparam); !is_overlay()) {
                (void)set_bounds({to.left, to.top, to.right - to.left, to.bottom - to.top});
            }
            return 0;
    }
    return std::nullopt;
}

Result<void> Win32WebWindow::show() {
    ShowWindow(handle(), is_overlay() ? SW_SHOWNOACTIVATE : SW_SHOW);
    return {};
}

Result<void> Win32WebWindow::hide() {
    ShowWindow(handle(), SW_HIDE);
    return {};
}

Result<void> Win32WebWindow::unminimize() {
    // Restoring would also shrink a maximized window, so it is done only to a minimized one.
    if (IsIconic(handle())) ShowWindow(handle(), SW_RESTORE);
    return {};
}

Result<void> Win32WebWindow::focus() {
    if (!SetForegroundWindow(handle())) return fail("the system keeps the focus with another program");
    return {};
}

Result<void> Win32WebWindow::set_theme(WindowTheme theme) {
    theme_ = theme;
    apply_theme();
    return {};
}

Result<void> Win32WebWindow::set_bounds(Rect bounds) {
    // Physical pixels, frame included. Neither the stacking order nor the focus changes.
    constexpr UINT kFlags = SWP_NOZORDER | SWP_NOACTIVATE;
    if (!SetWindowPos(handle(), nullptr, bounds.x, bounds.y, bounds.width, bounds.height, kFlags)) {
        return system_failure();
    }
    return {};
}

void Win32WebWindow::raise_topmost() {
    // This also shows a hidden window. The zeros are ignored, because size and position are kept.
    SetWindowPos(handle(), HWND_TOPMOST, 0, 0, 0, 0, SWP_NOSIZE | SWP_NOMOVE | SWP_NOACTIVATE | SWP_SHOWWINDOW);
}

}  // namespace quenlix::platform
