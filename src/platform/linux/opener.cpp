/*
 * Opens URLs and files with the desktop's default application; a path becomes a file URI first and
 * then takes the same way.
 */
#include "platform/opener.h"

#include <gio/gio.h>

#include "base/file.h"
#include "platform/linux/glib.h"

namespace quenlix::platform {

Result<void> open_url(const std::string& url) {
    GlibError error;
    if (!g_app_info_launch_default_for_uri(url.c_str(), nullptr, error.out())) return error.failure();
    return {};
}

Result<void> open_path(const fs::path& path) {
    if (!path_exists(path)) return fail("{} does not exist", path);
    GlibError error;
    // Fails for a relative path, since a file URI needs an absolute one.
    const GText url(g_filename_to_uri(path.c_str(), nullptr, error.out()));
    if (!url) return error.failure();
    return open_url(url.get());
}

}  // namespace quenlix::platform
