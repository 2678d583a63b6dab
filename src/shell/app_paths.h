#pragma once

#include "base/path.h"

namespace quenlix {

/// The program's folders, settled once at start-up. Naming a folder does not create it.
struct AppPaths {
    /// The folder of the executable; shipped files are named relative to it: "resources/tray_idle.png".
    fs::path resource_dir;
    /// Settings, history, recordings, models and custom sounds. In portable mode, the Data folder.
    fs::path app_data_dir;
    fs::path log_dir;
    fs::path webview_dir;
    bool portable = false;

    fs::path recordings_dir() const { return app_data_dir / "recordings"; }
};

}  // namespace quenlix
