/*
 * Stores dictations as rows of an SQLite table and keeps the pages informed. Each operation opens
 * its own connection, runs its statement, and after a change emits an event with the entry or its
 * id. Changes and lookups by id use the strict query helpers, while listings and the search for
 * the latest entry use the tolerant one, which passes over unreadable rows. `open` must succeed
 * first, as it prepares the folder and the schema the statements rely on.
 */
#include "managers/history/history_manager.h"

#include <algorithm>

#include "base/file.h"
#include "managers/history/history_log.h"
#include "managers/history/schema.h"
#include "shell/typed_events.h"

namespace quenlix {
namespace {

constexpr const Logger& kLog = kHistoryLog;

// Larger limits are cut to this without an error. A request with no limit at all is not capped.
constexpr std::size_t kLargestPage = 100;

// Reads the columns by name, so their order in the table does not matter, but a statement mapped
// by this must return all of them, hence `SELECT *` and `RETURNING *`. The first column that
// cannot be read ends the mapping with its error.
Result<HistoryEntry> map_history_row(const sqlite::Row& row) {
    HistoryEntry entry;
    ASSIGN_OR_RETURN(entry.id, row.integer("id"));
    ASSIGN_OR_RETURN(entry.file_name, row.text("file_name"));
    ASSIGN_OR_RETURN(entry.timestamp, row.integer("timestamp"));
    ASSIGN_OR_RETURN(entry.saved, row.flag("saved"));
    ASSIGN_OR_RETURN(entry.title, row.text("title"));
    ASSIGN_OR_RETURN(entry.transcription_text, row.text("transcription_text"));
    ASSIGN_OR_RETURN(entry.post_processed_text, row.optional_text("post_processed_text"));
    ASSIGN_OR_RETURN(entry.post_process_prompt, row.optional_text("post_process_prompt"));
    ASSIGN_OR_RETURN(entry.post_process_requested, row.flag("post_process_requested"));
    return entry;
}

/// The change is made whether or not the pages hear of it.
void emit_history_update(Events& events, const HistoryUpdatePayload& payload) {
    // A failure is logged and not returned, since the caller would otherwise report a stored
    // change as failed.
    if (const auto emitted = emit_typed_event(events, payload); !emitted) {
        kLog.error("Failed to emit history-updated event: {}", emitted.error());
    }
}

}  // namespace

Result<std::unique_ptr<HistoryManager>> HistoryManager::open(const AppPaths& paths, const SettingsStore& settings,
                                                             Events& events, const Clock& clock) {
    // The constructor is private, which `std::make_unique` could not call. It only stores paths
    // and references; all that can fail is done below, and an error destroys the half-prepared
    // object.
    std::unique_ptr<HistoryManager> history(new HistoryManager(paths, settings, events, clock));
    if (!is_folder(history->recordings_dir_)) {
        RETURN_IF_ERROR(create_folders(history->recordings_dir_));
        kLog.debug("Created recordings directory: {}", history->recordings_dir_);
    }
    RETURN_IF_ERROR(initialize_history_database(history->database_path_));
    return history;
}

HistoryManager::HistoryManager(const AppPaths& paths, const SettingsStore& settings, Events& events, const Clock& clock)
    : recordings_dir_(paths.recordings_dir()),
      database_path_(paths.app_data_dir / "history.db"),
      settings_(settings),
      events_(events),
      clock_(clock) {}

Result<sqlite::Connection> HistoryManager::connect() const {
    return sqlite::Connection::open(database_path_);
}

Result<std::vector<HistoryEntry>> HistoryManager::query_entries(std::string_view sql,
                                                                sqlite::Parameters parameters) const {
    ASSIGN_OR_RETURN(auto database, connect());
    return database.query(sql, parameters, map_history_row);
}

void HistoryManager::skip_unreadable_row(const sqlite::Row& row, const std::string& error) {
    // The id itself may be the unreadable column, so it is read apart from the mapping and may be
    // absent from the warning.
    const auto id = row.integer("id");
    kLog.warn("Skipping the history entry {}, which cannot be read: {}", id ? std::to_string(*id) : "without an id",
              error);
}

Result<std::vector<HistoryEntry>> HistoryManager::read_entries(std::string_view sql, sqlite::Parameters parameters,
                                                               std::size_t wanted) const {
    ASSIGN_OR_RETURN(auto database, connect());
    return database.query_readable(sql, parameters, wanted, map_history_row, skip_unreadable_row);
}

// Takes the first row and turns an empty result into `nullopt`, so that callers can tell an id
// without a row from a failed query. Its statements pick by id.
Result<std::optional<HistoryEntry>> HistoryManager::query_entry(std::string_view sql,
                                                                sqlite::Parameters parameters) const {
    ASSIGN_OR_RETURN(auto entries, query_entries(sql, parameters));
    if (entries.empty()) return std::nullopt;
    return std::move(entries.front());
}

Result<HistoryEntry> HistoryManager::save_transcription(std::string_view file_name, const HistoryTexts& texts,
                                                        bool post_process_requested) {
    // The clock is read once, so the stored time and the title made from it cannot disagree.
    const std::int64_t timestamp = clock_.unix_seconds();
    // `RETURNING *` hands back the row as stored, with the id the database gave it, so no second
    // query is needed. An entry starts unsaved, which is the literal 0, and the flag is widened to
    // an integer because SQLite has no boolean type.
    ASSIGN_OR_RETURN(
        const auto entries,
        query_entries("INSERT INTO transcription_history (file_name, timestamp, saved, title, transcription_text, "
                      "post_processed_text, post_process_prompt, post_process_requested) "
                      "VALUES (?1, ?2, 0, ?3, ?4, ?5, ?6, ?7) RETURNING *",
                      {file_name, timestamp, history_title(timestamp), texts.transcription_text,
                       texts.post_processed_text, texts.post_process_prompt, std::int64_t{post_process_requested}}));
    const HistoryEntry& entry = entries.at(0);
    kLog.debug("Saved history entry with id {}", entry.id);

    // Runs while `entry` is already a copy in memory, so the event and the return value do not
    // depend on reading the row again.
    RETURN_IF_ERROR(cleanup_old_entries());
    emit_history_update(events_, {"added", entry});
    return entry;
}

Result<void> HistoryManager::update_transcription(std::int64_t id, const HistoryTexts& texts) {
    // Only the texts change; title, time and saved mark stay. The returned row carries the new
    // texts for the event.
    ASSIGN_OR_RETURN(const auto entry,
                     query_entry("UPDATE transcription_history SET transcription_text = ?1, post_processed_text = ?2, "
                                 "post_process_prompt = ?3 WHERE id = ?4 RETURNING *",
                                 {texts.transcription_text, texts.post_processed_text, texts.post_process_prompt, id}));
    // An UPDATE that matches no row is no error to SQLite, so the empty result is what reveals an
    // unknown id.
    if (!entry) return history_entry_not_found(id);
    kLog.debug("Updated transcription for history entry {}", id);
    emit_history_update(events_, {"updated", *entry});
    return {};
}

Result<void> HistoryManager::toggle_saved(std::int64_t id) {
    ASSIGN_OR_RETURN(auto database, connect());
    // The flip happens inside the statement, so two calls at once cannot both start from the same
    // old value and lose one change. `RETURNING` gives the new value, for the log; the pages are
    // told just the id.
    ASSIGN_OR_RETURN(
        const std::int64_t saved,
        database.query_integer(
            "saved", "UPDATE transcription_history SET saved = NOT saved WHERE id = ?1 RETURNING saved", {id}));
    kLog.debug("Toggled saved status for entry {}: {}", id, saved != 0);
    emit_history_update(events_, {"toggled", id});
    return {};
}

Result<void> HistoryManager::delete_entry(std::int64_t id) {
    // The row must be read before it is deleted, because it alone holds the name of the recording.
    ASSIGN_OR_RETURN(const auto entry, get_entry_by_id(id));
    if (entry) {
        // A file that cannot be removed is logged and the row goes all the same, so a locked file
        // does not keep an entry in the list.
        if (const auto removed = remove_recording(entry->file_name); !removed) {
            kLog.error("Failed to delete audio file {}: {}", recordings_dir_ / path_from_utf8(entry->file_name),
                       removed.error());
        }
    }
    ASSIGN_OR_RETURN(auto database, connect());
    // Runs even if no entry was found; a DELETE that matches nothing succeeds, and the event is
    // still sent.
    RETURN_IF_ERROR(database.execute("DELETE FROM transcription_history WHERE id = ?1", {id}));
    kLog.debug("Deleted history entry with id: {}", id);
    emit_history_update(events_, {"deleted", id});
    return {};
}

Result<std::optional<HistoryEntry>> HistoryManager::get_entry_by_id(std::int64_t id) const {
    return query_entry("SELECT * FROM transcription_history WHERE id = ?1", {id});
}

// There is no index on the time, so each search sorts the rows. The first sorts only their ids and keeps one; the rows
// after it are sorted whole only when that one cannot be read.
Result<std::optional<HistoryEntry>> HistoryManager::get_latest_completed_entry() const {
    // Shared by both queries so that they sort alike, which the offset below depends on. Entries
    // of the same second are ordered by the higher id.
    constexpr std::string_view kCompleted =
        "transcription_history WHERE transcription_text != '' "
        "ORDER BY timestamp DESC, id DESC";
    ASSIGN_OR_RETURN(auto entries, read_entries(fmt::format("SELECT * FROM transcription_history WHERE id = "
                                                            "(SELECT id FROM {} LIMIT 1)",
                                                            kCompleted),
                                                {}, 1));
    if (entries.empty()) {
        // The offset skips the row just tried. SQLite accepts OFFSET only after a LIMIT, and -1
        // means no limit. With no completed entry at all this finds nothing either.
        ASSIGN_OR_RETURN(entries, read_entries(fmt::format("SELECT * FROM {} LIMIT -1 OFFSET 1", kCompleted), {}, 1));
    }
    if (entries.empty()) return std::nullopt;
    return std::move(entries.front());
}

Result<PaginatedHistory> HistoryManager::get_history_entries(std::optional<std::int64_t> cursor,
                                                             std::optional<std::size_t> limit) const {
    PaginatedHistory page;
    if (!limit) {
        ASSIGN_OR_RETURN(page.entries, read_entries("SELECT * FROM transcription_history ORDER BY id DESC"));
        // `has_more` keeps its default of false, as nothing is left out on account of a limit.
        return page;
    }
    // One entry beyond the page tells whether there are more, without counting. The rows are read only until then,
    // and rows that cannot be read do not count, so that a page is full whenever entries are left.
    const std::size_t size = std::min(*limit, kLargestPage);
    ASSIGN_OR_RETURN(
        page.entries,
        cursor ? read_entries("SELECT * FROM transcription_history WHERE id < ?1 ORDER BY id DESC", {*cursor}, size + 1)
               : read_entries("SELECT * FROM transcription_history ORDER BY id DESC", {}, size + 1));
    // With a limit of 20, 21 entries are asked for. If 21 come, the last is dropped and `has_more`
    // is true; if 20 or fewer come, all are kept. A limit of 500 becomes 100, so 101 are asked
    // for.
    page.has_more = page.entries.size() > size;
    // The extra entry is the one with the lowest id, so it comes first on the next page.
    if (page.has_more) page.entries.pop_back();
    return page;
}

}  // namespace quenlix
