/*
 * Brings the history database to the current table layout, with SQLite's user_version as the
 * record of how far it has come. The count kept by the earlier tracking table is taken over first,
 * then the version is read again, and only the steps after it run. That order matters: a file
 * tracked the old way would otherwise appear to be at version 0, and adding columns that it
 * already has would fail. The steps and the new version share one transaction.
 */
#include "managers/history/schema.h"

#include <span>

#include "managers/history/history_log.h"
#include "managers/history/sqlite.h"

namespace quenlix {
namespace {

constexpr const Logger& kLog = kHistoryLog;

/// A file's `user_version` is the count of these that it has had. Only ever append.
constexpr std::string_view kMigrations[] = {
    "CREATE TABLE IF NOT EXISTS transcription_history ("
    "id INTEGER PRIMARY KEY AUTOINCREMENT, file_name TEXT NOT NULL, timestamp INTEGER NOT NULL, "
    "saved BOOLEAN NOT NULL DEFAULT 0, title TEXT NOT NULL, transcription_text TEXT NOT NULL);",
    "ALTER TABLE transcription_history ADD COLUMN post_processed_text TEXT;",
    "ALTER TABLE transcription_history ADD COLUMN post_process_prompt TEXT;",
    "ALTER TABLE transcription_history ADD COLUMN post_process_requested BOOLEAN NOT NULL DEFAULT 0;",
};
// Follows the array, so an appended step raises the version by itself.
constexpr std::int64_t kLatestVersion = std::ssize(kMigrations);

Result<std::int64_t> read_version(sqlite::Connection& database) {
    return database.query_integer("user_version", "PRAGMA user_version");
}

Result<int> write_version(sqlite::Connection& database, std::int64_t version) {
    return database.execute(fmt::format("PRAGMA user_version = {}", version));
}

/// Earlier releases listed their applied migrations in a table. Without one, the query fails and nothing is carried.
Result<void> carry_over_legacy_version(sqlite::Connection& database) {
    // A version above 0 is already tracked in the file itself, and the old table no longer counts.
    ASSIGN_OR_RETURN(const std::int64_t version, read_version(database));
    if (version > 0) return {};

    // MAX over no rows gives NULL, which is not an integer to Row and so an error. An empty table
    // thus ends at 0, just as a missing one does.
    const std::int64_t applied =
        database.query_integer("applied", "SELECT MAX(version) AS applied FROM _legacy_migrations WHERE success = 1")
            .value_or(0);
    // SQLite stores user_version as a signed 32-bit number, so a larger count could not be kept.
    if (applied <= 0 || !std::in_range<std::int32_t>(applied)) return {};

    kLog.info("Taking over version {} from the earlier migration tracking", applied);
    RETURN_IF_ERROR(write_version(database, applied));
    kLog.info("Migration tracking converted: user_version set to {}", applied);
    return {};
}

// At version 2 of 4, the first two steps are skipped and the last two run.
Result<void> migrate(sqlite::Connection& database, std::int64_t version) {
    // A negative version would become a huge offset in the cast below, far beyond the end of the
    // array.
    if (version < 0) return fail("The database has the invalid schema version {}", version);
    if (version > kLatestVersion) {
        return fail("The database has schema version {}, and this release knows only {}", version, kLatestVersion);
    }
    // An error on the way returns without a ROLLBACK. The transaction is undone when the caller's
    // connection closes, which it does as initialize_history_database returns.
    RETURN_IF_ERROR(database.execute("BEGIN DEFERRED"));
    for (const std::string_view step : std::span(kMigrations).subspan(static_cast<std::size_t>(version))) {
        RETURN_IF_ERROR(database.execute(step).context(step));
    }
    // Written before COMMIT, so that the steps and the number that records them take effect
    // together.
    RETURN_IF_ERROR(write_version(database, kLatestVersion));
    RETURN_IF_ERROR(database.execute("COMMIT"));
    return {};
}

}  // namespace

Result<void> initialize_history_database(const fs::path& path) {
    kLog.info("Initializing database at {}", path);
    ASSIGN_OR_RETURN(auto database, sqlite::Connection::open(path));
    RETURN_IF_ERROR(carry_over_legacy_version(database));

    // Read only now, since the carry-over may just have changed it.
    ASSIGN_OR_RETURN(const std::int64_t version, read_version(database));
    kLog.debug("Database version before migration: {}", version);
    if (version == kLatestVersion) {
        kLog.debug("Database already at latest version {}", version);
        return {};
    }
    RETURN_IF_ERROR(migrate(database, version));
    kLog.info("Database migrated from version {} to {}", version, kLatestVersion);
    return {};
}

}  // namespace quenlix
