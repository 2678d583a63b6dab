/*
 * Builds a locked-down web view inside a given window and passes scripts, navigation and messages
 * between it and the program. Creation first obtains a controller, then the view, and attaches
 * settings, navigation rules, message forwarding, request answering and the start script before
 * any page is loaded. Two of its steps wait by dispatching messages, so the window's own handlers
 * can run in the middle of it.
 */
#include "platform/windows/webview2/web_view.h"

#include "base/log.h"
#include "platform/windows/webview2/calls.h"

namespace quenlix::platform::webview2 {
namespace {

constexpr Logger kLog{"quenlix_lib"};

Result<void> disable_browser_accelerators(Settings& settings) {
    // The accelerator switch belongs to a later settings interface. On a runtime without it the
    // upgrade fails, and the caller only logs that.
    ASSIGN_OR_RETURN(const auto later, upgrade<Settings3>(settings));
    return to_result(later->put_AreBrowserAcceleratorKeysEnabled(FALSE));
}

/// The view stays usable without its settings, only with the browser's own keys and menus.
void hide_browser_features(View& view, WindowKind kind) {
    const auto settings = get_object(view, &View::get_Settings);
    if (settings) {
        (*settings)->put_IsStatusBarEnabled(FALSE);
        (*settings)->put_AreDevToolsEnabled(FALSE);
        (*settings)->put_IsZoomControlEnabled(FALSE);
        // The main window's text boxes need the menu for pasting. The overlay's would take the focus.
        (*settings)->put_AreDefaultContextMenusEnabled(kind == WindowKind::Main);
    }
    const auto disabled = settings ? disable_browser_accelerators(*settings->Get()) : fail_with(settings.error());
    if (!disabled) kLog.warn("Failed to disable WebView2 browser accelerators: {}", disabled.error());
}

Result<void> restrict_navigation(View& view, const WindowOptions& options) {
    // Marking the event as handled without supplying a window means that no new window opens.
    RETURN_IF_ERROR(subscribe<NewWindowRequestedEventArgs>(view, [](auto& event) { event.put_Handled(TRUE); }));
    return subscribe<NavigationStartingEventArgs>(view, [&options](auto& event) {
        const auto url = get_text(event, &NavigationStartingEventArgs::get_Uri);
        // An address that cannot be read is refused like a forbidden one. The program's own calls
        // to navigate pass through here too, so the options must allow its start page.
        if (!url || !options.allows_navigation(*url)) event.put_Cancel(TRUE);
    });
}

// As jobs, because they can arrive during start-up, and because a handler of WebView2 must not open a dialog.
Result<void> forward_messages(View& view, const WindowOptions& options, Executor& main_thread) {
    return subscribe<WebMessageReceivedEventArgs>(view, [&options, &main_thread](auto& event) {
        auto source = get_text(event, &WebMessageReceivedEventArgs::get_Source);
        auto message = get_text(event, &WebMessageReceivedEventArgs::TryGetWebMessageAsString);
        // A page can also post values that are not strings. Reading those as a string fails, and
        // the message is dropped.
        if (!source || !message) return;
        // The job owns copies of the callback and both texts, so it needs neither the event nor
        // the options when it runs later.
        main_thread.post(std::bind_front(options.on_message, std::move(*source), std::move(*message)));
    });
}

Result<void> add_initial_script(View& view, const WindowOptions& options) {
    // The identifier that comes back would serve to remove the script, and is dropped. Waiting for
    // it is what guarantees that a page loaded afterwards runs the script.
    RETURN_IF_ERROR(complete<std::wstring, LPCWSTR>(View::kScriptAddedId, [&](auto* added) {
        return view.AddScriptToExecuteOnDocumentCreated(to_wide(options.initial_script).c_str(), added);
    }));
    return {};
}

}  // namespace

Result<std::unique_ptr<WebView>> WebView::create(HWND window, const WindowOptions& options, const Runtime& runtime,
                                                 Executor& main_thread) {
    ASSIGN_OR_RETURN(auto controller, runtime.create_controller(window));
    // From here on the object owns the controller, so each early return below also closes it.
    std::unique_ptr<WebView> made(new WebView(std::move(controller)));
    made->set_visible(false);
    ASSIGN_OR_RETURN(made->view_, get_object(*made->controller_.Get(), &Controller::get_CoreWebView2));

    View& view = *made->view_.Get();
    hide_browser_features(view, options.kind);
    RETURN_IF_ERROR(restrict_navigation(view, options));
    RETURN_IF_ERROR(forward_messages(view, options, main_thread));
    RETURN_IF_ERROR(runtime.serve(view));
    RETURN_IF_ERROR(add_initial_script(view, options));
    return made;
}

Result<void> WebView::navigate(const std::string& url) {
    // Success means only that the navigation was accepted. The page loads later.
    return to_result(view_->Navigate(to_wide(url).c_str()));
}

void WebView::set_background(Colour colour) {
    // A runtime without the later controller interface keeps its default background.
    if (const auto later = upgrade<Controller2>(*controller_.Get())) (*later)->put_DefaultBackgroundColor(colour);
}

// A failure is not logged, since log records reach the page this way.
void WebView::evaluate(const std::string& script) {
    const auto ignore = Callback<HRESULT, LPCWSTR>::create(View::kScriptRunId, [](HRESULT, LPCWSTR) {});
    view_->ExecuteScript(to_wide(script).c_str(), ignore.Get());
}

}  // namespace quenlix::platform::webview2
