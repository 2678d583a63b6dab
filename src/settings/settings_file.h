#pragma once

#include "base/json.h"
#include "base/path.h"
#include "base/result.h"

namespace quenlix {

/// The file "settings_store.json": one JSON object, whose member "settings" is ours. Other members are kept.
/// Not safe on two threads at once.
class SettingsFile {
public:
    /// Reads the file. One that cannot be read counts as empty, and is kept under another name.
    explicit SettingsFile(const fs::path& folder);

    /// Null when nothing was stored.
    const Json* stored_settings() const;

    /// Replaces the file in one step. Fails while an unreadable file could not be moved out of the way.
    Result<void> save(Json settings);

private:
    Result<void> set_unreadable_file_aside();

    fs::path path_;
    Json document_ = Json::object();
    bool holds_unreadable_file_ = false;
};

}  // namespace quenlix
