// The part of HistoryManager that removes old entries.

#include <algorithm>
#include <limits>

#include "managers/history/history_log.h"
#include "managers/history/history_manager.h"
#include "settings/settings_store.h"

namespace quenlix {
namespace {

constexpr const Logger& kLog = kHistoryLog;

// The id picks the row to delete, and the file name leads to its recording.
struct Candidate {
    std::int64_t id = 0;
    std::string file_name;
};

// A row that fails here is handed to skip_unreadable_row and left in place, so that one damaged
// entry does not stop the cleanup of the others.
Result<Candidate> map_candidate(const sqlite::Row& row) {
    Candidate candidate;
    ASSIGN_OR_RETURN(candidate.id, row.integer("id"));
    ASSIGN_OR_RETURN(candidate.file_name, row.text("file_name"));
    return candidate;
}

// No value means that age alone removes nothing. A month counts as 30 days, so Months3 reaches
// back 7,776,000 seconds.
std::optional<std::chrono::seconds> age_limit(RecordingRetentionPeriod period) {
    using enum RecordingRetentionPeriod;
    switch (period) {
        case Days3: return std::chrono::days(3);
        case Weeks2: return std::chrono::days(14);
        case Months3: return std::chrono::days(90);
        case Never:
        case PreserveLimit: break;
    }
    return std::nullopt;
}

}  // namespace

// Picks the entries either by count or by age, never by both. Entries marked as saved are neither
// removed nor counted towards the limit.
Result<void> HistoryManager::cleanup_old_entries() {
    const AppSettings settings = settings_.get_settings();
    if (settings.recording_retention_period == RecordingRetentionPeriod::PreserveLimit) {
        // A limit above the signed range would turn negative in the cast, and SQLite reads a
        // negative OFFSET as 0, which would select every unsaved entry.
        const auto kept = static_cast<std::int64_t>(
            std::min<std::uint64_t>(settings.history_limit, std::numeric_limits<std::int64_t>::max()));
        // SQLite accepts OFFSET only after a LIMIT, and -1 stands for no limit. With a limit of 5
        // and 8 unsaved entries, the newest 5 are passed over and the oldest 3 are selected. The
        // id settles the order of equal timestamps.
        ASSIGN_OR_RETURN(const int count,
                         delete_entries_and_files("ORDER BY timestamp DESC, id DESC LIMIT -1 OFFSET ?1", kept));
        if (count > 0) kLog.debug("Cleaned up {} old history entries by count", count);
    } else if (const auto age = age_limit(settings.recording_retention_period)) {
        // At time 1,000,000 with Days3 the bound is 1,000,000 - 259,200 = 740,800. An entry of
        // exactly that time stays.
        ASSIGN_OR_RETURN(const int count,
                         delete_entries_and_files("AND timestamp < ?1", clock_.unix_seconds() - age->count()));
        if (count > 0) kLog.debug("Cleaned up {} old history entries based on retention period", count);
    }
    return {};
}

// The clause becomes part of the SQL text after a WHERE, so it must be fixed text that continues
// one. The varying value goes in as ?1.
Result<int> HistoryManager::delete_entries_and_files(std::string_view clause, std::int64_t parameter) {
    ASSIGN_OR_RETURN(auto database, connect());
    ASSIGN_OR_RETURN(const auto candidates,
                     database.query_readable(
                         fmt::format("SELECT id, file_name FROM transcription_history WHERE saved = 0 {}", clause),
                         {parameter}, SIZE_MAX, map_candidate, skip_unreadable_row));
    int removed_files = 0;
    for (const auto& [id, file_name] : candidates) {
        // The row goes first, so that no entry is left without its recording; and not at all if just marked as saved.
        ASSIGN_OR_RETURN(const int deleted,
                         database.execute("DELETE FROM transcription_history WHERE id = ?1 AND saved = 0", {id}));
        // The entry was saved or removed after the SELECT, so its recording is left alone.
        if (deleted == 0) continue;
        // A file that cannot be deleted is logged and the loop goes on, as its row is already
        // gone.
        if (const auto removed = remove_recording(file_name); !removed) {
            kLog.error("Failed to delete WAV file {}: {}", file_name, removed.error());
        } else if (*removed) {
            kLog.debug("Deleted old WAV file: {}", file_name);
            ++removed_files;
        }
    }
    // Counts files, not rows: an entry whose recording was already missing is deleted but not
    // counted.
    return removed_files;
}

}  // namespace quenlix
