/*
 * Declares the window that hosts one web view and carries out the program's window commands on it.
 * Objects come only from the factory, which fills in the window and then the view; the commands
 * rely on both being present.
 */
#pragma once

#include <atomic>

#include "platform/windows/native_window.h"
#include "platform/windows/webview2/web_view.h"

namespace quenlix::platform {

class Win32WebWindow final : public WebWindow {
public:
    /// The runtime and the executor outlive the window.
    static Result<std::unique_ptr<Win32WebWindow>> create(WindowOptions options, const webview2::Runtime& runtime,
                                                          Executor& main_thread);

    HWND handle() const { return window_->handle(); }

    /// Safe on any thread.
    bool is_light() const { return is_light_; }

    Result<void> load_page() override { return view_->navigate(options_.url); }
    Result<void> show() override;
    Result<void> hide() override;
    Result<void> unminimize() override;
    Result<void> focus() override;
    Result<void> set_theme(WindowTheme theme) override;
    Result<void> set_bounds(Rect bounds) override;
    void raise_topmost() override;
    void evaluate(const std::string& script) override { view_->evaluate(script); }

private:
    explicit Win32WebWindow(WindowOptions options) : options_(std::move(options)) {}

    bool is_overlay() const { return options_.kind == WindowKind::Overlay; }

    /// The size, frame included, that gives the inner size of the options on the window's present monitor.
    SIZE initial_size() const;

    void centre();
    void make_transparent();
    void apply_theme();
    void fit_view();

    std::optional<LRESULT> handle_message(UINT message, WPARAM wparam, LPARAM lparam);

    // The view's handlers refer to these options, so they stay in place for as long as the view
    // lives.
    WindowOptions options_;
    WindowTheme theme_ = WindowTheme::System;
    // Atomic because other threads read it while the main thread applies a theme. In the overlay
    // it keeps this first value.
    std::atomic<bool> is_light_ = true;
    std::unique_ptr<NativeWindow> window_;
    // Declared after the window, so it is destroyed, and its controller closed, before the window
    // is.
    std::unique_ptr<webview2::WebView> view_;
};

}  // namespace quenlix::platform
