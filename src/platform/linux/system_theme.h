#pragma once

#include <functional>

#include <gtk/gtk.h>

#include "platform/web_window.h"

namespace quenlix::platform {

/// GTK's light or dark preference, which window frames and the pages' colour scheme follow. Main thread only.
class SystemTheme {
public:
    explicit SystemTheme(std::function<void(WindowTheme)> on_changed);
    SystemTheme(const SystemTheme&) = delete;
    SystemTheme& operator=(const SystemTheme&) = delete;
    ~SystemTheme();

    bool is_dark() const;

    /// Overrides the preference for this program.
    void force(WindowTheme theme);

private:
    std::function<void(WindowTheme)> on_changed_;
    GtkSettings* settings_ = gtk_settings_get_default();
    gboolean user_prefers_dark_ = FALSE;
};

}  // namespace quenlix::platform
