// A clipboard history for tests, which reads the clipboard's text at each change of owner and then every 100 ms, as
// some clipboard managers do, and passes no text over whatever its marks.
//
//     test_clipboard_history REPORT
//
// It creates REPORT once it watches the clipboard, and adds each text that it reads there, as one JSON string a line,
// unless it is the text that it read last.

#include <filesystem>
#include <fstream>
#include <string>

#include <gtk/gtk.h>

#include "base/json.h"
#include "platform/linux/glib.h"

namespace quenlix::testing {
namespace {

constexpr guint kReadPeriodMilliseconds = 100;

class ClipboardHistory {
public:
    explicit ClipboardHistory(const std::filesystem::path& report) : report_(report, std::ios::app) {
        platform::connect_signal(clipboard_, "owner-change", this,
                                 [](GtkClipboard*, GdkEvent*, ClipboardHistory* self) { self->read(); });
        g_timeout_add(
            kReadPeriodMilliseconds,
            [](gpointer self) -> gboolean {
                static_cast<ClipboardHistory*>(self)->read();
                return G_SOURCE_CONTINUE;
            },
            this);
    }

private:
    void read() {
        gtk_clipboard_request_text(
            clipboard_,
            [](GtkClipboard*, const gchar* text, gpointer self) {
                static_cast<ClipboardHistory*>(self)->keep(text != nullptr ? text : "");
            },
            this);
    }

    void keep(const std::string& text) {
        if (text == last_) return;
        last_ = text;
        report_ << to_json_text(Json(text)) << std::endl;
    }

    GtkClipboard* clipboard_ = gtk_clipboard_get(GDK_SELECTION_CLIPBOARD);
    std::ofstream report_;
    std::string last_;
};

}  // namespace
}  // namespace quenlix::testing

int main(int argc, char** argv) {
    gdk_set_allowed_backends("x11");
    gtk_init(nullptr, nullptr);
    if (argc != 2) return 2;
    const quenlix::testing::ClipboardHistory history(argv[1]);
    gtk_main();
}
