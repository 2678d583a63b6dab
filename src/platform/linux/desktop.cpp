/*
 * Runs the GTK event loop on X11 and provides windows, questions, and facts about monitors and
 * text size. Work enters the loop through post, which queues a job and schedules a callback to run
 * it; quitting and the termination signals take the same path, so jobs queued earlier run first.
 * GTK must be started before the desktop object is built, since its members ask for the default
 * display as they are initialised.
 */
#include "platform/desktop.h"

#include <clocale>
#include <csignal>

#include <glib-unix.h>

#include "base/channel.h"
#include "platform/linux/gtk_web_window.h"

namespace quenlix::platform {
namespace {

void set_default_window_icon(std::string_view png) {
    // The stream borrows the bytes instead of copying them, so it must not outlive this call.
    const GObjectHandle<GInputStream> stream(g_memory_input_stream_new_from_data(png.data(), std::ssize(png), nullptr));
    // An image that cannot be decoded gives null, and the windows then go without this icon.
    const GObjectHandle<GdkPixbuf> icon(gdk_pixbuf_new_from_stream(stream.get(), nullptr, nullptr));
    if (icon) gtk_window_set_default_icon(icon.get());
}

Monitor describe_monitor(GdkMonitor* monitor) {
    GdkRectangle area;
    gdk_monitor_get_geometry(monitor, &area);
    const int scale = gdk_monitor_get_scale_factor(monitor);
    // GDK measures in logical pixels, and callers get device pixels: 1920 by 1080 at scale 2
    // becomes 3840 by 2160. GtkWebWindow::set_bounds divides by the scale again.
    return {{area.x * scale, area.y * scale, area.width * scale, area.height * scale}, static_cast<double>(scale)};
}

GtkMessageType message_type(Question::Kind kind) {
    switch (kind) {
        case Question::Kind::Warning: return GTK_MESSAGE_WARNING;
        case Question::Kind::Error: return GTK_MESSAGE_ERROR;
        default: return GTK_MESSAGE_INFO;
    }
}

class GtkDesktop final : public Desktop {
public:
    explicit GtkDesktop(DesktopOptions options)
        : theme_(std::move(options.on_theme_changed)), web_context_(options.webview_dir, std::move(options.serve)) {
        set_default_window_icon(options.window_icon);
        for (const int signal : {SIGTERM, SIGINT}) {
            const auto end = [](gpointer self) -> gboolean {
                static_cast<GtkDesktop*>(self)->quit();
                return G_SOURCE_CONTINUE;
            };
            // GLib calls this from the main loop and not inside the signal handler itself, so it
            // may allocate and take locks.
            g_unix_signal_add(signal, end, this);
        }
    }

    // The jobs wait in a queue of our own, which keeps their order however GLib orders its sources.
    void post(Job job) override {
        // Queued before its callback is scheduled, so that the callback finds a job waiting. Each
        // callback runs at most one.
        jobs_.send(std::move(job));
        const auto run_next = [](gpointer self) -> gboolean {
            if (const auto next = static_cast<GtkDesktop*>(self)->jobs_.try_receive()) run_guarded(*next);
            return G_SOURCE_REMOVE;
        };
        // The usual idle priority would make jobs wait behind redrawing.
        g_idle_add_full(G_PRIORITY_DEFAULT, run_next, this, nullptr);
    }

    void run() override { gtk_main(); }
    void quit() override { post(gtk_main_quit); }

    Result<std::unique_ptr<WebWindow>> create_window(WindowOptions options) override {
        // Read now, because the options are moved from on the next line.
        const bool is_main = options.kind == WindowKind::Main;
        auto window = std::make_unique<GtkWebWindow>(std::move(options), web_context_, theme_);
        // Questions asked from now on belong to this window and block it; before that they have no
        // parent.
        if (is_main) main_window_ = window->native();
        return window;
    }

    void ask(const Question& question, std::function<void(bool)> answer) override {
        using Answer = std::function<void(bool)>;
        // The message goes through "%s" so that a percent sign in it is not read as a format.
        GtkWidget* dialog = gtk_message_dialog_new(main_window_, GTK_DIALOG_MODAL, message_type(question.kind),
                                                   GTK_BUTTONS_NONE, "%s", question.message.c_str());
        gtk_window_set_title(GTK_WINDOW(dialog), question.title.c_str());
        gtk_dialog_add_buttons(GTK_DIALOG(dialog), question.no_label.c_str(), GTK_RESPONSE_NO,
                               question.yes_label.c_str(), GTK_RESPONSE_YES, nullptr);
        // The answer lives on the heap until the response handler takes it over. Closing the
        // dialog without a button is a response too, and counts as no.
        connect_signal(dialog, "response", new Answer(std::move(answer)),
                       [](GtkWidget* answered, int response, Answer* pending) {
                           const std::unique_ptr<Answer> owner(pending);
                           // The dialog goes first, so that it is no longer on the screen while
                           // the answer runs, which may take long or ask something else.
                           gtk_widget_destroy(answered);
                           (*pending)(response == GTK_RESPONSE_YES);
                       });
        gtk_widget_show(dialog);
    }

    std::vector<Monitor> monitors() const override {
        std::vector<Monitor> monitors;
        for (int index = 0; index < gdk_display_get_n_monitors(display_); ++index) {
            monitors.push_back(describe_monitor(gdk_display_get_monitor(display_, index)));
        }
        return monitors;
    }

    std::optional<Monitor> primary_monitor() const override {
        GdkMonitor* monitor = gdk_display_get_primary_monitor(display_);
        // X11 need not have a primary monitor; the one at the origin then stands in for it.
        if (monitor == nullptr) monitor = gdk_display_get_monitor_at_point(display_, 0, 0);
        if (monitor == nullptr) return std::nullopt;
        return describe_monitor(monitor);
    }

    // The web view zooms with the font resolution, whose neutral value is 96.
    std::optional<std::uint32_t> text_scale_percent() const override {
        const double resolution = gdk_screen_get_resolution(gdk_display_get_default_screen(display_));
        // GDK gives -1 when no resolution has been set.
        if (resolution <= 0) return std::nullopt;
        // Adding 0.5 rounds to the nearest percent: 144 gives 150, and 100 gives 104.
        return static_cast<std::uint32_t>(resolution / 96 * 100 + 0.5);
    }

    bool system_uses_light_theme() const override { return !theme_.is_dark(); }

private:
    GdkDisplay* display_ = gdk_display_get_default();
    SystemTheme theme_;
    WebContext web_context_;
    GtkWindow* main_window_ = nullptr;
    Channel<Job> jobs_;
};

}  // namespace

Result<std::unique_ptr<Desktop>> create_desktop(DesktopOptions options) {
    // Shortcuts, typing and the overlay's placement all need X11; a Wayland desktop offers it through XWayland.
    gdk_set_allowed_backends("x11");
    // GDK derives the window class from this name while it starts, so it must be set before
    // gtk_init_check.
    g_set_prgname("quenlix");
    if (!gtk_init_check(nullptr, nullptr)) {
        return fail("no display could be opened. Without one, use --list-models, --list-devices or --transcribe-file");
    }
    // GTK has adopted the user's locale, but numbers in files are always written with a point.
    std::setlocale(LC_NUMERIC, "C");
    // A peer that goes away must fail a write, not end the program.
    std::signal(SIGPIPE, SIG_IGN);
    return std::make_unique<GtkDesktop>(std::move(options));
}

}  // namespace quenlix::platform
