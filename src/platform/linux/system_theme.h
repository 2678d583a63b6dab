#pragma once

#include <atomic>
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

    /// Safe on any thread.
    bool is_dark() const { return is_dark_; }

    /// Overrides the preference for this program.
    void force(WindowTheme theme);

private:
    bool read_is_dark() const;

    std::function<void(WindowTheme)> on_changed_;
    GtkSettings* settings_ = gtk_settings_get_default();
    gboolean user_prefers_dark_ = FALSE;
    std::atomic<bool> is_dark_;
};

}  // namespace quenlix::platform
