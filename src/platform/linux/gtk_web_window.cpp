/*
 * Wraps a WebKit view in a GTK window and carries out the commands for it. The constructor makes
 * the window, then the view with its script and message channel, then the limits on navigation,
 * and last the traits of an overlay or a main window. Page messages and close requests leave
 * through the callbacks in options_, and evaluate sends scripts the other way. Nothing is loaded
 * or shown until load_page and show are called.
 */
#include "platform/linux/gtk_web_window.h"

#include <gdk/gdkx.h>

#include "base/log.h"

namespace quenlix::platform {
namespace {

constexpr Logger kLog{"quenlix_lib::window"};

}  // namespace

// A pop-up is outside the window manager's reach, so it is never framed, moved, listed or focused.
GtkWebWindow::GtkWebWindow(WindowOptions options, WebContext& context, SystemTheme& theme)
    : options_(std::move(options)),
      theme_(theme),
      window_(gtk_window_new(options_.kind == WindowKind::Overlay ? GTK_WINDOW_POPUP : GTK_WINDOW_TOPLEVEL)) {
    gtk_window_set_title(native(), options_.title.c_str());
    gtk_window_set_default_size(native(), options_.width, options_.height);
    // TRUE stops GTK from destroying the window, so a close request only tells the owner, who
    // decides what happens.
    connect_signal(window_, "delete-event", this, [](GtkWidget*, GdkEvent*, GtkWebWindow* self) -> gboolean {
        self->options_.on_close_requested();
        return TRUE;
    });

    // This must come first, since the steps after it work on view_.
    create_view(context);
    restrict_view();
    if (options_.kind == WindowKind::Overlay) {
        become_overlay();
    } else {
        become_main_window();
    }
}

GtkWebWindow::~GtkWebWindow() {
    // It was given the window and the view, so it goes before they are destroyed.
    transparent_page_.reset();
    gtk_widget_destroy(window_);
}

void GtkWebWindow::create_view(WebContext& context) {
    const GObjectHandle<WebKitUserContentManager> content(webkit_user_content_manager_new());
    // Injected at document start, the script is in place before the page's own scripts run, and
    // frames inside the page do not get it.
    const Handle<WebKitUserScript, webkit_user_script_unref> script(
        webkit_user_script_new(options_.initial_script.c_str(), WEBKIT_USER_CONTENT_INJECT_TOP_FRAME,
                               WEBKIT_USER_SCRIPT_INJECT_AT_DOCUMENT_START, nullptr, nullptr));
    webkit_user_content_manager_add_script(content.get(), script.get());
    webkit_user_content_manager_register_script_message_handler(content.get(), "quenlix");
    // The part after the colons must equal the name registered above, or no message arrives.
    connect_signal(content.get(), "script-message-received::quenlix", this,
                   [](WebKitUserContentManager*, WebKitJavascriptResult* posted, GtkWebWindow* self) {
                       const GText message(jsc_value_to_string(webkit_javascript_result_get_js_value(posted)));
                       // The address is the view's current one and goes along with the message, so
                       // that the owner can tell which page was open. Without an address the
                       // message is dropped.
                       const char* source = webkit_web_view_get_uri(self->view_);
                       if (message && source != nullptr) self->options_.on_message(source, message.get());
                   });

    view_ = context.create_view(content.get());
    // The shortcuts are armed by the page, and the overlay is one, so neither may stay dead. A page not yet asked for
    // waits for its `load_page`.
    connect_signal(view_, "web-process-terminated", this,
                   [](WebKitWebView* view, WebKitWebProcessTerminationReason, GtkWebWindow* self) {
                       if (webkit_web_view_get_uri(view) == nullptr) return;
                       kLog.error("The web process of '{}' ended; loading the page again", self->options_.title);
                       (void)self->load_page();
                   });
    gtk_container_add(GTK_CONTAINER(window_), GTK_WIDGET(view_));
    gtk_widget_show(GTK_WIDGET(view_));
}

void GtkWebWindow::restrict_view() {
    connect_signal(
        view_, "decide-policy", this,
        [](WebKitWebView*, WebKitPolicyDecision* decision, WebKitPolicyDecisionType type,
           GtkWebWindow* self) -> gboolean {
            // FALSE leaves the decision to WebKit. Responses must leave here, because their
            // decision object is not of the navigation type that is cast to below.
            if (type == WEBKIT_POLICY_DECISION_TYPE_RESPONSE) return FALSE;
            auto* action =
                webkit_navigation_policy_decision_get_navigation_action(WEBKIT_NAVIGATION_POLICY_DECISION(decision));
            const char* url = webkit_uri_request_get_uri(webkit_navigation_action_get_request(action));
            // A request for a new window is of another type, so it is ignored even when its
            // address would be allowed.
            if (type == WEBKIT_POLICY_DECISION_TYPE_NAVIGATION_ACTION && self->options_.allows_navigation(url)) {
                return FALSE;
            }
            webkit_policy_decision_ignore(decision);
            return TRUE;
        });
    // The menu for editing text stays; the browser's own (back, reload) does not belong in an application.
    connect_signal(view_, "context-menu", nullptr,
                   [](WebKitWebView*, WebKitContextMenu*, GdkEvent*, WebKitHitTestResult* hit, gpointer) -> gboolean {
                       // TRUE suppresses the menu, so it appears only over an editable field or a
                       // selection.
                       return !webkit_hit_test_result_context_is_editable(hit) &&
                              !webkit_hit_test_result_context_is_selection(hit);
                   });
}

void GtkWebWindow::become_main_window() {
    // A size request is also a minimum: the user cannot make the window smaller than its first
    // size.
    gtk_widget_set_size_request(GTK_WIDGET(view_), options_.width, options_.height);
    gtk_window_set_position(native(), GTK_WIN_POS_CENTER);
    gtk_widget_grab_focus(GTK_WIDGET(view_));
}

void GtkWebWindow::become_overlay() {
    // The visual has to be chosen before the window is realised. Where the screen has none with
    // alpha, the window keeps its default one.
    if (GdkVisual* with_alpha = gdk_screen_get_rgba_visual(gtk_widget_get_screen(window_))) {
        gtk_widget_set_visual(window_, with_alpha);
    }
    // GTK then leaves out its own background, which would otherwise cover what should be
    // transparent.
    gtk_widget_set_app_paintable(window_, TRUE);
    gtk_window_set_accept_focus(native(), FALSE);
    gtk_window_set_type_hint(native(), GDK_WINDOW_TYPE_HINT_NOTIFICATION);
    const GdkRGBA transparent{};
    webkit_web_view_set_background_color(view_, &transparent);
    transparent_page_.emplace(window_, view_);
}

Result<void> GtkWebWindow::load_page() {
    webkit_web_view_load_uri(view_, options_.url.c_str());
    return {};
}

Result<void> GtkWebWindow::show() {
    gtk_widget_show(window_);
    return {};
}

Result<void> GtkWebWindow::hide() {
    gtk_widget_hide(window_);
    return {};
}

Result<void> GtkWebWindow::unminimize() {
    gtk_window_deiconify(native());
    return {};
}

Result<void> GtkWebWindow::focus() {
    // The GdkWindow exists only once the widget has been realised, and the server time below is
    // asked through it.
    GdkWindow* window = gtk_widget_get_window(window_);
    if (window == nullptr) return fail("the window has never been shown");
    // Without a fresh timestamp the window manager takes the request for focus stealing.
    gtk_window_present_with_time(native(), gdk_x11_get_server_time(window));
    return {};
}

Result<void> GtkWebWindow::set_theme(WindowTheme theme) {
    // GtkDesktop gives the same SystemTheme to all its windows, so this is not limited to one of
    // them.
    theme_.force(theme);
    return {};
}

Result<void> GtkWebWindow::set_bounds(Rect bounds) {
    const int scale = gtk_widget_get_scale_factor(window_);
    // Bounds come in device pixels and GTK wants logical ones: at scale 2 an x of 200 becomes 100.
    // The division drops any remainder, so 201 becomes 100 as well.
    gtk_window_move(native(), bounds.x / scale, bounds.y / scale);
    gtk_window_resize(native(), bounds.width / scale, bounds.height / scale);
    return {};
}

void GtkWebWindow::raise_topmost() {
    // Showing the window first also realises it, so there is a GdkWindow to raise.
    gtk_widget_show(window_);
    gdk_window_raise(gtk_widget_get_window(window_));
}

void GtkWebWindow::evaluate(const std::string& script) {
    // No callback is given, so neither the script's result nor an error in it comes back. With no
    // world named, it runs in the page's own and sees the page's variables.
    webkit_web_view_evaluate_javascript(view_, script.c_str(), std::ssize(script), nullptr, nullptr, nullptr, nullptr,
                                        nullptr);
}

}  // namespace quenlix::platform
