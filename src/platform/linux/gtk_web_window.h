/*
 * Declares a WebWindow made of one GTK window and one WebKitWebView. It stores the options by
 * value but the theme by reference, so the SystemTheme has to outlive the window.
 */
#pragma once

#include <optional>

#include "platform/linux/system_theme.h"
#include "platform/linux/transparent_page.h"
#include "platform/linux/web_context.h"
#include "platform/web_window.h"

namespace quenlix::platform {

class GtkWebWindow final : public WebWindow {
public:
    GtkWebWindow(WindowOptions options, WebContext& context, SystemTheme& theme);
    ~GtkWebWindow() override;

    // A borrowed pointer: the cast adds no reference, so whoever keeps it must not release it.
    GtkWindow* native() const { return GTK_WINDOW(window_); }

    Result<void> load_page() override;
    Result<void> show() override;
    Result<void> hide() override;
    Result<void> unminimize() override;
    Result<void> focus() override;
    Result<void> set_theme(WindowTheme theme) override;
    Result<void> set_bounds(Rect bounds) override;
    void raise_topmost() override;
    void evaluate(const std::string& script) override;

private:
    void create_view(WebContext& context);
    void restrict_view();
    void become_main_window();
    void become_overlay();

    WindowOptions options_;
    SystemTheme& theme_;
    GtkWidget* window_;
    // Null from the start, so that it never holds a stray address before a view is assigned.
    WebKitWebView* view_ = nullptr;
    std::optional<TransparentPage> transparent_page_;
};

}  // namespace quenlix::platform
