#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "feedback/indicators.h"

namespace quenlix {

namespace platform {
class Desktop;
}
class ModelManager;
class SettingsStore;
class TranscriptionManager;

struct TrayModelEntry {
    std::string id;
    std::string name;

    bool operator==(const TrayModelEntry&) const = default;
};

/// All that the menu depends on.
struct TrayMenuInputs {
    std::string selected_model;
    /// The downloaded ones, by name.
    std::vector<TrayModelEntry> models;
    std::string app_language;
    bool busy = false;
    bool model_loaded = false;
    bool update_checks_enabled = false;

    bool operator==(const TrayMenuInputs&) const = default;
};

struct TraySnapshot {
    TrayMenuInputs menu;
    /// Relative to the program's folder.
    std::string icon_path;
};

struct TraySources {
    const SettingsStore& settings;
    const ModelManager& models;
    const TranscriptionManager& transcription;
    const platform::Desktop& desktop;
};

/// What the tray should show now. Safe on any thread.
TraySnapshot tray_snapshot(const TraySources& sources, TrayState state);

}  // namespace quenlix
