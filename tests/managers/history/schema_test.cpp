/*
 * Checks how history files of earlier layouts are brought to schema version 4. Each case builds a
 * database from a list of SQL statements, runs the initialisation on its path and then looks at
 * the rows or at the raw bytes. A file that can be migrated keeps its rows; one that cannot must
 * be refused without being changed.
 */
#include "managers/history/schema.h"

#include <gmock/gmock.h>

#include "base/file.h"
#include "managers/history/sqlite.h"
#include "support/places.h"
#include "support/results.h"

namespace quenlix::testing {
namespace {

// The layout at version 2, which still lacks the prompt and request columns that the later steps
// add.
constexpr std::string_view kSevenColumns =
    "CREATE TABLE transcription_history (id INTEGER PRIMARY KEY AUTOINCREMENT, file_name TEXT NOT NULL, timestamp "
    "INTEGER NOT NULL, saved BOOLEAN NOT NULL DEFAULT 0, title TEXT NOT NULL, transcription_text TEXT NOT NULL, "
    "post_processed_text TEXT)";
constexpr std::string_view kOldRow = "INSERT INTO transcription_history VALUES (1, 'a.wav', 5, 1, 'A', 'old', NULL)";
constexpr std::string_view kLegacyTable = "CREATE TABLE _legacy_migrations (version INTEGER, success BOOLEAN)";

struct OldDatabase {
    explicit OldDatabase(const std::vector<std::string_view>& statements) {
        for (const std::string_view sql : statements) must(connection.execute(sql));
    }

    // The order matters: the path needs the folder and the connection needs the path. All three
    // are ready before the constructor body runs the statements.
    TemporaryFolder folder;
    fs::path path = folder / "history.db";
    sqlite::Connection connection = must(sqlite::Connection::open(path));
};

TEST(HistorySchemaTest, OlderFilesAreMigratedWithTheirRows) {
    // The version comes from user_version or, while that is still 0, from the older table, where
    // the failed step 3 does not count and leaves 2. In the last case user_version is set, so the
    // 9 is ignored.
    const std::vector<std::string_view> cases[] = {
        {kSevenColumns, kOldRow, "PRAGMA user_version = 2"},
        {kSevenColumns, kOldRow, kLegacyTable, "INSERT INTO _legacy_migrations VALUES (1, 1), (2, 1), (3, 0)"},
        {kSevenColumns, kOldRow, kLegacyTable, "INSERT INTO _legacy_migrations VALUES (9, 1)",
         "PRAGMA user_version = 2"},
    };
    for (const auto& statements : cases) {
        SCOPED_TRACE(statements.back());
        OldDatabase old(statements);
        must(initialize_history_database(old.path));
        // A second run must find nothing to do; adding the same column twice would be an error.
        must(initialize_history_database(old.path));
        EXPECT_EQ(must(old.connection.query_integer("user_version", "PRAGMA user_version")), 4);
        EXPECT_EQ(
            must(old.connection.query_integer("id",
                                              "SELECT id FROM transcription_history WHERE transcription_text = 'old' "
                                              "AND post_process_prompt IS NULL AND post_process_requested = 0")),
            1);
    }
}

TEST(HistorySchemaTest, AFileThatCannotBeMigratedIsLeftAsItWas) {
    // Refused are a version above 4, a negative one, an older table without any successful step,
    // and a column that already exists when a step tries to add it.
    const std::vector<std::string_view> cases[] = {
        {kSevenColumns, "PRAGMA user_version = 5"},
        {kSevenColumns, "PRAGMA user_version = -1"},
        {kSevenColumns, kLegacyTable, "INSERT INTO _legacy_migrations VALUES (2, 0)"},
        // The third step succeeds and has to be rolled back.
        {kSevenColumns, "PRAGMA user_version = 2", "ALTER TABLE transcription_history ADD post_process_requested"},
    };
    for (const auto& statements : cases) {
        SCOPED_TRACE(statements.back());
        const OldDatabase old(statements);
        // Comparing the bytes also covers the version number, which SQLite keeps in the file
        // header.
        const std::string before = must(read_file(old.path));
        EXPECT_FALSE(initialize_history_database(old.path));
        EXPECT_EQ(must(read_file(old.path)), before);
    }
}

TEST(HistorySchemaTest, AnEmptyFileIsANewDatabaseAndAForeignOneIsRefused) {
    const TemporaryFolder folder;
    // SQLite takes a file of zero bytes for an empty database.
    EXPECT_TRUE(initialize_history_database(folder.write("empty.db", "")));
    EXPECT_EQ(error_of(initialize_history_database(folder.write("text.db", std::string(200, 'x')))),
              "file is not a database");
}

}  // namespace
}  // namespace quenlix::testing
