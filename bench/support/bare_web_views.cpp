// bare_web_views COUNT: the least that a GTK and WebKit program can be, as a baseline. It has COUNT windows with one
// line of text each, and shows the first. Its views are made as thriftily as the program's own: painted in software,
// and all in one web process.

#include <cstdlib>

#include <webkit2/webkit2.h>

namespace {

constexpr const char* kPage = "<h1 style='color: #21b30b'>Bare</h1>";

GtkWidget* create_window(GtkWidget* view) {
    WebKitSettings* settings = webkit_web_view_get_settings(WEBKIT_WEB_VIEW(view));
    webkit_settings_set_hardware_acceleration_policy(settings, WEBKIT_HARDWARE_ACCELERATION_POLICY_NEVER);
    webkit_web_view_load_html(WEBKIT_WEB_VIEW(view), kPage, nullptr);

    GtkWidget* window = gtk_window_new(GTK_WINDOW_TOPLEVEL);
    gtk_window_set_title(GTK_WINDOW(window), "Bare");
    gtk_window_set_default_size(GTK_WINDOW(window), 680, 570);
    gtk_window_set_position(GTK_WINDOW(window), GTK_WIN_POS_CENTER);
    g_signal_connect(window, "delete-event", G_CALLBACK(gtk_widget_hide_on_delete), nullptr);
    gtk_container_add(GTK_CONTAINER(window), view);
    return window;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) return EXIT_FAILURE;
    gtk_init(nullptr, nullptr);
    webkit_web_context_set_cache_model(webkit_web_context_get_default(), WEBKIT_CACHE_MODEL_DOCUMENT_VIEWER);

    GtkWidget* first_view = webkit_web_view_new();
    gtk_widget_show_all(create_window(first_view));
    for (int count = 1; count < std::atoi(argv[1]); ++count) {
        create_window(webkit_web_view_new_with_related_view(WEBKIT_WEB_VIEW(first_view)));
    }
    gtk_main();
}
