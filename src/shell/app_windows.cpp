/*
 * Creates the main and the overlay window, keeps them by label and reaches them again through that
 * label. Both go through `create`, which sets the address, script and callbacks they have in
 * common. Showing the main window is posted to the desktop, so the request may come from another
 * thread.
 */
#include "shell/app_windows.h"

#include <vector>

#include <fmt/format.h>

#include "base/log.h"
#include "base/product.h"
#include "base/text.h"
#include "base/url.h"
#include "shell/events.h"

namespace quenlix {
namespace {

using platform::WindowKind;

constexpr Logger kLog{"quenlix_lib"};

void log_failure(std::string_view action, const Result<void>& result) {
    if (!result) kLog.error("Failed to {} webview window: {}", action, result.error());
}

}  // namespace

AppWindows::AppWindows(platform::Desktop& desktop, std::string page_script, MessageHandler on_message)
    : desktop_(desktop), page_script_(std::move(page_script)), on_message_(std::move(on_message)) {}

Result<void> AppWindows::create_main_window() {
    RETURN_IF_ERROR(create(
        kMainWindow, "/", {.kind = WindowKind::Main, .title = std::string(kProductName), .width = 680, .height = 570}));
    // `find` cannot give null here, as `create` has just stored the window.
    return find(kMainWindow)->load_page();
}

Result<void> AppWindows::create_overlay_window() {
    return create(kOverlayWindow, "/src/overlay/index.html",
                  {.kind = WindowKind::Overlay, .title = "Recording", .width = 300, .height = 60});
}

// The callbacks keep `label` and `origin` as views and the close handler keeps `this`, so all
// three must outlive the window. Script and message handler are copied, because a second window
// needs them too. A label is to be created once: emplace would keep the first window and discard
// the second.
Result<void> AppWindows::create(std::string_view label, std::string_view page, platform::WindowOptions options) {
    const std::string_view origin = platform::origin_of(platform::Protocol::Pages);
    options.url = fmt::format("{}{}", origin, page);
    options.initial_script = page_script_;
    // Pages may move about within their own origin, but not leave it.
    options.allows_navigation = [origin](std::string_view url) { return has_origin(url, origin); };
    options.on_message = std::bind_front(on_message_, label);
    options.on_close_requested = [this, label] { (void)find(label)->hide(); };
    ASSIGN_OR_RETURN(auto window, desktop_.create_window(std::move(options)));
    windows_.emplace(label, std::move(window));
    return {};
}

platform::WebWindow* AppWindows::find(std::string_view label) const {
    // The map's transparent comparison takes the view as it is, without building a string.
    const auto entry = windows_.find(label);
    return entry == windows_.end() ? nullptr : entry->second.get();
}

void AppWindows::show_main_window() {
    desktop_.post([this] { present_main_window(); });
}

void AppWindows::present_main_window() {
    if (platform::WebWindow* window = find(kMainWindow)) {
        // A failed step is logged and the next one is still tried.
        log_failure("unminimize", window->unminimize());
        log_failure("show", window->show());
        log_failure("focus", window->focus());
        return;
    }
    std::vector<std::string> labels;
    for (const auto& entry : windows_) labels.push_back(quote(entry.first));
    kLog.error("Main window not found. Webview labels: [{}]", fmt::join(labels, ", "));
}

void AppWindows::apply_window_theme(platform::WindowTheme theme) {
    platform::WebWindow* window = find(kMainWindow);
    // Without a main window there is nothing to theme, and that is not reported.
    if (window == nullptr) return;
    if (const auto applied = window->set_theme(theme); !applied) {
        kLog.warn("Failed to apply window theme: {}", applied.error());
    }
}

}  // namespace quenlix
