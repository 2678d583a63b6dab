#pragma once

#include "platform/windows/webview2/runtime.h"

namespace quenlix::platform::webview2 {

/// The web view inside one window. It begins invisible. Main thread only.
class WebView {
public:
    /// Returns once the options' script is in place for every document. The references outlive the view.
    static Result<std::unique_ptr<WebView>> create(HWND window, const WindowOptions& options, const Runtime& runtime,
                                                   Executor& main_thread);

    WebView(const WebView&) = delete;
    WebView& operator=(const WebView&) = delete;
    ~WebView() { controller_->Close(); }

    /// The view cannot tell that its window is hidden, and would go on animating.
    void set_visible(bool visible) { controller_->put_IsVisible(visible); }

    void set_bounds(RECT bounds) { controller_->put_Bounds(bounds); }
    void window_has_moved() { controller_->NotifyParentWindowPositionChanged(); }
    void take_focus() { controller_->MoveFocus(kProgrammaticFocus); }

    /// What shows where the page has painted nothing. Its alpha is 0 or 255.
    void set_background(Colour colour);

    Result<void> navigate(const std::string& url);

    void evaluate(const std::string& script);

private:
    explicit WebView(ComPtr<Controller> controller) : controller_(std::move(controller)) {}

    ComPtr<Controller> controller_;
    ComPtr<View> view_;
};

}  // namespace quenlix::platform::webview2
