#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "base/clock.h"
#include "base/result.h"
#include "managers/history/history_entry.h"
#include "managers/history/sqlite.h"
#include "shell/app_paths.h"

namespace quenlix {

class Events;
class SettingsStore;

/// What an entry says. All empty for a failed dictation.
struct HistoryTexts {
    std::string transcription_text;
    std::optional<std::string> post_processed_text;
    std::optional<std::string> post_process_prompt;
};

/// Owns the history database and the recordings folder, and tells the pages of each change to an entry.
/// Safe to call from any thread: every operation has a connection of its own.
class HistoryManager {
public:
    /// Creates the folder and the database, or migrates the one that is there.
    static Result<std::unique_ptr<HistoryManager>> open(const AppPaths& paths, const SettingsStore& settings,
                                                        Events& events, const Clock& clock);

    /// Writes a WAV file under a name that no other has, checks that it reads back, and returns the name. A file that
    /// fails either is removed.
    Result<std::string> save_recording(std::span<const float> samples);

    /// Removes a recording that will have no entry. There is no one to tell of a failure, so it is logged.
    void discard_recording(std::string_view file_name);

    /// Refuses a name that could lead out of the recordings folder. The file need not exist.
    Result<fs::path> get_audio_file_path(std::string_view file_name) const;

    /// Adds an entry and runs the clean-up. An error of the clean-up is returned although the entry is stored.
    Result<HistoryEntry> save_transcription(std::string_view file_name, const HistoryTexts& texts,
                                            bool post_process_requested);

    Result<void> update_transcription(std::int64_t id, const HistoryTexts& texts);
    Result<void> toggle_saved(std::int64_t id);

    /// Removes the row and its recording. Neither being gone already is an error.
    Result<void> delete_entry(std::int64_t id);

    /// Removes the unsaved entries that the retention settings no longer cover, with their recordings.
    Result<void> cleanup_old_entries();

    Result<std::optional<HistoryEntry>> get_entry_by_id(std::int64_t id) const;

    /// The newest entry that is not a failed dictation.
    Result<std::optional<HistoryEntry>> get_latest_completed_entry() const;

    /// Up to 100 entries whose id is below the cursor. Without a limit, every entry. Here and in the clean-up, a row
    /// that cannot be read is passed over with a warning.
    Result<PaginatedHistory> get_history_entries(std::optional<std::int64_t> cursor,
                                                 std::optional<std::size_t> limit) const;

private:
    HistoryManager(const AppPaths& paths, const SettingsStore& settings, Events& events, const Clock& clock);

    Result<sqlite::Connection> connect() const;
    Result<std::vector<HistoryEntry>> query_entries(std::string_view sql, sqlite::Parameters parameters = {}) const;
    Result<std::optional<HistoryEntry>> query_entry(std::string_view sql, sqlite::Parameters parameters = {}) const;
    /// Warns of a row that a listing passes over.
    static void skip_unreadable_row(const sqlite::Row& row, const std::string& error);
    /// Up to `wanted` entries, passing over the rows that cannot be read.
    Result<std::vector<HistoryEntry>> read_entries(std::string_view sql, sqlite::Parameters parameters = {},
                                                   std::size_t wanted = SIZE_MAX) const;

    Result<std::string> claim_recording_name();

    /// Returns whether there was a file to remove.
    Result<bool> remove_recording(std::string_view file_name);

    /// Removes the unsaved entries that `clause` picks, and returns the count of recordings removed.
    Result<int> delete_entries_and_files(std::string_view clause, std::int64_t parameter);

    const fs::path recordings_dir_;
    const fs::path database_path_;
    const SettingsStore& settings_;
    Events& events_;
    const Clock& clock_;
};

inline auto history_entry_not_found(std::int64_t id) {
    return fail("History entry {} not found", id);
}

}  // namespace quenlix
