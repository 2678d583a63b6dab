#pragma once

#include <optional>

#include "base/json.h"
#include "base/path.h"
#include "base/result.h"

namespace quenlix {

/// The file "settings_store.json": one JSON object, whose member "settings" is ours. Other members are kept. Where
/// the file is a symbolic link, the file that it leads to is read and replaced. Not safe on two threads at once.
class SettingsFile {
public:
    /// Reads the file. One that cannot be read counts as empty, and is kept under another name.
    explicit SettingsFile(const fs::path& folder);

    /// Null when nothing was stored.
    const Json* stored_settings() const;

    /// Has the next save keep the file as it was read beside the new one, since some of its settings could not be
    /// used. `settings` stands in for them: the same values, in the form that may be written.
    void keep_original(Json settings);

    /// Replaces the file in one step. Fails while an unreadable file could not be moved out of the way, or the
    /// original could not be kept.
    Result<void> save(Json settings);

private:
    Result<void> set_unreadable_file_aside();
    Result<void> write_original_aside();

    fs::path path_;
    Json document_ = Json::object();
    bool holds_unreadable_file_ = false;
    std::optional<Json> original_;
};

}  // namespace quenlix
