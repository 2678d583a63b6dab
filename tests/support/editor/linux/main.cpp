// A text editor for tests to type and paste into.
//
//     test_editor [--busy-at-paste=MILLISECONDS] [--ignore-paste] REPORT [FORMAT FILE]...
//
// It keeps the file REPORT up to date with {"text": ..., "changed_at": ..., "keys": ["ctrl+v", ...], "focused": ...},
// where "changed_at" is when the text last changed, in milliseconds of the monotonic clock. Each FILE is put
// on the clipboard as its FORMAT before the first report. With --busy-at-paste it stalls that long at each paste
// key, as an application on a loaded machine does; with --ignore-paste it takes them but never reads the clipboard.

#include <charconv>
#include <condition_variable>
#include <mutex>
#include <optional>
#include <span>
#include <string>
#include <thread>
#include <vector>

#include <gtk/gtk.h>

#include "base/file.h"
#include "base/json.h"
#include "platform/linux/glib.h"

namespace quenlix::testing {
namespace {

using platform::connect_signal;

// Filled in by main() from the options before REPORT, then copied into the editor.
struct Options {
    // Zero unless the option is given, and a sleep of zero returns at once, so paste keys are then
    // not held up.
    std::chrono::milliseconds busy_at_paste{};
    // Wins over busy_at_paste, since on_key() returns before it would sleep.
    bool ignores_paste = false;
};

/// Writes the report on a thread of its own, so that a slow disk does not hold up the window; the newest report wins.
class ReportWriter {
public:
    explicit ReportWriter(fs::path report) : report_(std::move(report)) {}

    // Replaces a state that the thread has not taken yet. If A is being written while B and then C
    // arrive, the file goes from A straight to C.
    void write(std::string state) {
        {
            const std::lock_guard lock(mutex_);
            pending_ = std::move(state);
        }
        written_.notify_one();
    }

private:
    // The state is taken under the lock but written without it, so write() waits for no more than
    // a move of a string, however long the disk takes.
    void run(const std::stop_token& stop) {
        for (;;) {
            std::string state;
            {
                std::unique_lock lock(mutex_);
                // After a stop request this still returns true while a state is pending, so the
                // last report is written before the thread ends.
                if (!written_.wait(lock, stop, [this] { return pending_.has_value(); })) return;
                // Leaving it empty makes the next wait last until another write(), so no state is
                // written twice.
                state = *std::exchange(pending_, std::nullopt);
            }
            if (!write_file_atomically(report_, state)) {
                // GTK is to be called from the main thread only, whereas g_idle_add() may be
                // called from any, so the main loop is asked to quit itself. This thread goes on
                // until it is stopped.
                g_idle_add([](gpointer) -> gboolean { return gtk_main_quit(), G_SOURCE_REMOVE; }, nullptr);
            }
        }
    }

    fs::path report_;
    std::mutex mutex_;
    std::condition_variable_any written_;
    std::optional<std::string> pending_;
    // Declared last, so that the thread starts when the members it uses exist. It is also
    // destroyed first, and its destructor requests the stop and joins while they are still there.
    std::jthread thread_{[this](const std::stop_token& stop) { run(stop); }};
};

// Compares with the exact names that describe_key() makes, so the order of the modifiers there
// matters: ctrl comes before shift.
bool is_paste_key(const std::string& key) {
    return key == "ctrl+v" || key == "shift+Insert" || key == "ctrl+shift+v";
}

std::string describe_key(const GdkEventKey& key) {
    std::string name;
    if ((key.state & GDK_CONTROL_MASK) != 0) name += "ctrl+";
    if ((key.state & GDK_MOD1_MASK) != 0) name += "alt+";
    if ((key.state & GDK_SHIFT_MASK) != 0) name += "shift+";
    if ((key.state & GDK_MOD4_MASK) != 0) name += "super+";
    // With Shift held the symbol is "V", so without the lower case Ctrl+Shift+V would be named
    // "ctrl+shift+V" and not count as a paste key.
    const char* symbol = gdk_keyval_name(gdk_keyval_to_lower(key.keyval));
    return name + (symbol != nullptr ? symbol : "unknown");
}

// Runs on the main thread alone. Signal handlers, idle callbacks and the clipboard hold its
// address, so it must stay in place while the main loop runs.
class Editor {
public:
    Editor(fs::path report, Options options) : writer_(std::move(report)), options_(options) {
        gtk_window_set_title(GTK_WINDOW(window_), "Test editor");
        gtk_window_set_default_size(GTK_WINDOW(window_), 480, 200);
        GtkWidget* scroller = gtk_scrolled_window_new(nullptr, nullptr);
        gtk_text_view_set_wrap_mode(GTK_TEXT_VIEW(view_), GTK_WRAP_WORD_CHAR);
        gtk_container_add(GTK_CONTAINER(scroller), view_);
        gtk_container_add(GTK_CONTAINER(window_), scroller);

        connect_signal(buffer_, "changed", this, [](GtkTextBuffer*, Editor* self) {
            self->changed_at_ = g_get_monotonic_time();
            self->report_soon();
        });
        connect_signal(window_, "notify::is-active", this,
                       [](GObject*, GParamSpec*, Editor* self) { self->report_soon(); });
        connect_signal(window_, "key-press-event", this,
                       [](GtkWidget*, GdkEventKey* key, Editor* self) -> gboolean { return self->on_key(*key); });
        // Without a window manager nobody else would give it the focus.
        connect_signal(window_, "map-event", this, [](GtkWidget* window, GdkEvent*, Editor*) -> gboolean {
            gdk_window_focus(gtk_widget_get_window(window), GDK_CURRENT_TIME);
            return FALSE;
        });
        gtk_widget_show_all(window_);
    }

    // Takes FORMAT and FILE in turn; a last FORMAT without a FILE is left out.
    void copy(std::span<char*> formats_and_files) {
        std::vector<GtkTargetEntry> targets;
        for (std::size_t index = 0; index + 1 < formats_and_files.size(); index += 2) {
            // The number of each target is the index of its bytes in copied_, so it must be taken
            // before they are added: the first pair gets 0, the second 1.
            targets.push_back({formats_and_files[index], 0, static_cast<guint>(copied_.size())});
            copied_.push_back(read_file(formats_and_files[index + 1]).value());
        }
        if (targets.empty()) return;
        // Called only when someone asks for a format, which may be at any later time, so copied_
        // must keep its order and contents. The 8 is the size of a unit in bits, which passes the
        // bytes on unchanged.
        const auto render = [](GtkClipboard*, GtkSelectionData* request, guint index, gpointer self) {
            const std::string& bytes = static_cast<Editor*>(self)->copied_[index];
            gtk_selection_data_set(request, gtk_selection_data_get_target(request), 8,
                                   reinterpret_cast<const guchar*>(bytes.data()), static_cast<int>(bytes.size()));
        };
        gtk_clipboard_set_with_data(gtk_clipboard_get(GDK_SELECTION_CLIPBOARD), targets.data(),
                                    static_cast<guint>(targets.size()), render, nullptr, this);
    }

private:
    // True ends the handling of the key here; false lets it go on to the text view.
    bool on_key(const GdkEventKey& key) {
        if (key.is_modifier) return false;
        keys_.push_back(describe_key(key));
        // Only schedules the report, which cannot run until this handler has returned, so a paste
        // key shows in the file after the stall and not before it.
        report_soon();
        if (is_paste_key(keys_.back())) {
            if (options_.ignores_paste) return true;
            // Blocks the main thread on purpose: the window neither draws nor asks for the
            // clipboard's text meanwhile.
            std::this_thread::sleep_for(options_.busy_at_paste);
        }
        // As in a terminal.
        if (keys_.back() != "ctrl+shift+v") return false;
        // The text view pastes by itself on the other two paste keys, but this one needs the
        // signal, and true then keeps the key from being handled twice.
        g_signal_emit_by_name(view_, "paste-clipboard");
        return true;
    }

    // Joins requests: a key and the change of text that it causes give one report if both come
    // before the loop is idle.
    void report_soon() {
        if (std::exchange(report_is_due_, true)) return;
        const auto report = [](gpointer self) -> gboolean {
            static_cast<Editor*>(self)->report();
            return G_SOURCE_REMOVE;
        };
        g_idle_add(report, this);
    }

    void report() {
        // Cleared first, so that whatever changes from here on schedules a report of its own.
        report_is_due_ = false;
        GtkTextIter start;
        GtkTextIter end;
        gtk_text_buffer_get_bounds(buffer_, &start, &end);
        const platform::GText text(gtk_text_buffer_get_text(buffer_, &start, &end, TRUE));
        const bool focused = gtk_window_is_active(GTK_WINDOW(window_));
        // The clock counts microseconds, so 1234567 is reported as 1234.567 milliseconds.
        const Json state = {{"text", text.get()},
                            {"changed_at", static_cast<double>(changed_at_) / 1000},
                            {"keys", keys_},
                            {"focused", focused}};
        writer_.write(state.dump());
    }

    ReportWriter writer_;
    Options options_;
    GtkWidget* window_ = gtk_window_new(GTK_WINDOW_TOPLEVEL);
    GtkWidget* view_ = gtk_text_view_new();
    // The view owns the buffer, and must be declared before it because members are initialised in
    // that order.
    GtkTextBuffer* buffer_ = gtk_text_view_get_buffer(GTK_TEXT_VIEW(view_));
    std::vector<std::string> keys_;
    std::vector<std::string> copied_;
    /// In microseconds of the monotonic clock.
    gint64 changed_at_ = g_get_monotonic_time();
    bool report_is_due_ = false;
};

}  // namespace
}  // namespace quenlix::testing

int main(int argc, char** argv) {
    using namespace std::string_view_literals;
    // Has an effect only before gtk_init().
    gdk_set_allowed_backends("x11");
    gtk_init(nullptr, nullptr);
    std::span arguments(argv + 1, argc - 1);
    quenlix::testing::Options options;
    for (; !arguments.empty() && std::string_view(arguments.front()).starts_with("--");
         arguments = arguments.subspan(1)) {
        const std::string_view option = arguments.front();
        if (option == "--ignore-paste"sv) {
            options.ignores_paste = true;
        } else if (const auto busy = "--busy-at-paste="sv; option.starts_with(busy)) {
            int milliseconds = 0;
            // Text that does not start with a number leaves the zero, while "250ms" gives 250.
            std::from_chars(option.data() + busy.size(), option.data() + option.size(), milliseconds);
            options.busy_at_paste = std::chrono::milliseconds(milliseconds);
        } else {
            return 2;
        }
    }
    if (arguments.empty()) return 2;
    quenlix::testing::Editor editor(arguments.front(), options);
    // Reports are made only by the loop below, so the clipboard is already filled at the first
    // one.
    editor.copy(arguments.subspan(1));
    gtk_main();
}
