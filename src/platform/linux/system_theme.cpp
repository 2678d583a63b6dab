/*
 * Derives dark or light from the preference found at the start and the GTK theme's name, and
 * reports again whenever that name changes. force() writes the same GTK property that held the
 * preference, so the first value is kept aside and is_dark() does not follow a forced theme.
 */
#include "platform/linux/system_theme.h"

#include "base/text.h"
#include "platform/linux/glib.h"

namespace quenlix::platform {
namespace {

constexpr const char* kPreferDark = "gtk-application-prefer-dark-theme";

}  // namespace

SystemTheme::SystemTheme(std::function<void(WindowTheme)> on_changed) : on_changed_(std::move(on_changed)) {
    // Must be read before read_is_dark(), which uses it, and before force() can overwrite the
    // property.
    g_object_get(settings_, kPreferDark, &user_prefers_dark_, nullptr);
    is_dark_ = read_is_dark();
    connect_signal(settings_, "notify::gtk-theme-name", this, [](GObject*, GParamSpec*, SystemTheme* self) {
        self->is_dark_ = self->read_is_dark();
        self->on_changed_(self->is_dark() ? WindowTheme::Dark : WindowTheme::Light);
    });
}

SystemTheme::~SystemTheme() {
    // The settings object is GTK's own and lives on, so a handler left behind would call into a
    // destroyed object.
    g_signal_handlers_disconnect_by_data(settings_, this);
}

bool SystemTheme::read_is_dark() const {
    char* name = nullptr;
    g_object_get(settings_, "gtk-theme-name", &name, nullptr);
    // g_object_get hands out a copy of the string, which the caller has to free.
    const GText owner(name);
    return user_prefers_dark_ || (name != nullptr && contains(to_ascii_lower(name), "dark"));
}

void SystemTheme::force(WindowTheme theme) {
    const gboolean dark = theme == WindowTheme::System ? user_prefers_dark_ : theme == WindowTheme::Dark;
    gboolean current = FALSE;
    g_object_get(settings_, kPreferDark, &current, nullptr);
    // GTK loads its theme again at every setting, even of the value it has, which costs the start tens of milliseconds.
    if (!current != !dark) g_object_set(settings_, kPreferDark, dark, nullptr);
}

}  // namespace quenlix::platform
