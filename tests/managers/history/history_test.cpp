/*
 * Exercises the history manager on a real SQLite file and a recordings folder, both inside a
 * temporary folder. Entries are made through the manager, while rows it would not write itself are
 * forced in with direct SQL. Results are checked in three places: the listed ids, the files left
 * on disk and the announced events. Time comes from a fake clock that moves only when a test
 * advances it, so entries made in a row share one second.
 */
#include <algorithm>
#include <limits>

#include <gmock/gmock.h>

#include "audio_toolkit/audio/wav.h"
#include "base/file.h"
#include "base/folder.h"
#include "base/text.h"
#include "managers/history/history_manager.h"
#include "support/captured_log.h"
#include "support/fake_clock.h"
#include "support/recorded_events.h"
#include "support/results.h"
#include "support/test_settings.h"

namespace quenlix::testing {
namespace {

using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::IsEmpty;
using Ids = std::vector<std::int64_t>;

class HistoryTest : public ::testing::Test {
protected:
    // Saving an entry also applies the retention rule, so it is turned off here; tests about
    // cleanup choose their own period.
    HistoryTest() {
        settings.set(&AppSettings::recording_retention_period, RecordingRetentionPeriod::Never);
        events.use_typed_events<HistoryUpdatePayload>();
    }

    // Stores a recording and an entry that names it, so a later deletion has both a row and a file
    // to remove. Empty text stands for a transcription that failed.
    HistoryEntry dictate(std::string text = "words") {
        const std::string file_name = must(history->save_recording(Samples(10)));
        return must(history->save_transcription(file_name, {.transcription_text = std::move(text)}, false));
    }

    // Returns the ids in listed order and checks has_more on the way, so a caller that expects
    // further entries has to pass true.
    Ids page(std::optional<std::int64_t> cursor = {}, std::optional<std::size_t> limit = {}, bool has_more = false) {
        const PaginatedHistory found = must(history->get_history_entries(cursor, limit));
        EXPECT_EQ(found.has_more, has_more);
        Ids ids;
        for (const HistoryEntry& entry : found.entries) ids.push_back(entry.id);
        return ids;
    }

    // Opens a second connection for the one statement, beside the one the manager holds.
    void execute(std::string_view sql) { must(must(sqlite::Connection::open(folder / "history.db")).execute(sql)); }
    std::size_t recordings() const { return must(list_folder(folder / "recordings")).size(); }
    // At least one notice must have been recorded, since back() on an empty list is undefined.
    std::string last_notice() const { return to_json_text(events.payloads("history-update-payload").back()); }

    TemporaryFolder folder;
    TestSettings settings;
    RecordedEvents events;
    FakeClock clock;
    // Declared last because it is opened with the folder, settings, events and clock above, and so
    // it is also destroyed before them.
    std::unique_ptr<HistoryManager> history =
        must(HistoryManager::open({.app_data_dir = folder.path()}, settings, events, clock));
};

TEST_F(HistoryTest, EachChangeIsStoredAndAnnounced) {
    // The quote, bracket, semicolon and dashes would end the statement early if the text were
    // pasted into the SQL instead of bound.
    const HistoryEntry entry = must(history->save_transcription("a.wav", {"it's'); --é", "Rewritten", ""}, true));
    EXPECT_EQ(entry, (HistoryEntry{1, "a.wav", 1'700'000'000, false, history_title(1'700'000'000), "it's'); --é",
                                   "Rewritten", "", true}));
    EXPECT_EQ(must(history->get_entry_by_id(1)), entry);
    EXPECT_THAT(last_notice(), HasSubstr(R"({"action":"added","entry":{"id":1,"file_name":"a.wav",)"));

    must(history->toggle_saved(1));
    EXPECT_EQ(last_notice(), R"({"action":"toggled","id":1})");

    // An update replaces all the text fields: the rewritten text and the prompt become null
    // because the new result has none. The saved mark, time, title and request flag stay.
    must(history->update_transcription(1, {.transcription_text = "again"}));
    EXPECT_EQ(must(history->get_entry_by_id(1)),
              (HistoryEntry{1, "a.wav", entry.timestamp, true, entry.title, "again", {}, {}, true}));
    EXPECT_THAT(last_notice(), HasSubstr(R"({"action":"updated","entry":{"id":1,)"));

    must(history->delete_entry(1));
    EXPECT_EQ(last_notice(), R"({"action":"deleted","id":1})");
    EXPECT_EQ(must(history->get_entry_by_id(1)), std::nullopt);
    // The table is empty by now, and a plain SQLite row id would start again at 1.
    EXPECT_EQ(dictate().id, 2) << "an id is never reused";
}

TEST_F(HistoryTest, AChangeThatCannotBeAnnouncedIsStillMade) {
    const CapturedLog log;
    // The listener throws on both the save and the toggle, so the log line is expected twice while
    // both changes stay in the database.
    events.listen("history-update-payload", [](const Event&) { throw std::runtime_error("the page is gone"); });
    must(history->save_transcription("a.wav", {"kept", "", ""}, false));
    must(history->toggle_saved(1));
    EXPECT_TRUE(must(history->get_entry_by_id(1))->saved);
    const std::string text = log.text();
    const auto lines = split(text, '\n');
    EXPECT_EQ(std::ranges::count(lines, "Failed to emit history-updated event: the page is gone"), 2);
}

TEST_F(HistoryTest, AMissingEntryCanOnlyBeDeleted) {
    EXPECT_EQ(error_of(history->toggle_saved(7)), "Query returned no rows");
    EXPECT_EQ(error_of(history->update_transcription(7, {})), "History entry 7 not found");
    EXPECT_THAT(events.names(), IsEmpty());
    // Deleting is the exception: the entry is gone either way, so it succeeds and is announced
    // even for an unknown id.
    must(history->delete_entry(7));
    EXPECT_EQ(last_notice(), R"({"action":"deleted","id":7})");
}

TEST_F(HistoryTest, AMistypedColumnIsAnError) {
    dictate();
    // SQLite keeps text that is not a number as text, even in an integer column, so the fault only
    // shows when the row is read.
    execute("UPDATE transcription_history SET timestamp = 'noon'");
    EXPECT_THAT(error_of(history->get_entry_by_id(1)), HasSubstr("timestamp"));
}

TEST_F(HistoryTest, ListingsPassOverRowsThatCannotBeRead) {
    const CapturedLog log;
    for (int count = 0; count < 6; ++count) dictate();
    execute("UPDATE transcription_history SET file_name = x'00ff' WHERE id = 5");
    execute("UPDATE transcription_history SET timestamp = 'noon' WHERE id IN (2, 3)");

    // Unreadable rows do not use up the limit: 6 is taken, 5 is passed over and 4 fills the page.
    // The next page, from cursor 4, passes over 3 and 2 to reach 1.
    EXPECT_EQ(page({}, 2, true), (Ids{6, 4}));
    EXPECT_EQ(page(4, 1), (Ids{1}));
    EXPECT_EQ(page(), (Ids{6, 4, 1}));
    EXPECT_TRUE(log.contains("Skipping the history entry 5, which cannot be read: Invalid column type"));
    EXPECT_EQ(must(history->get_latest_completed_entry())->id, 6);
    // With 6 and 4 emptied and 5, 3 and 2 unreadable, only entry 1 is left as a completed one.
    execute("UPDATE transcription_history SET transcription_text = '' WHERE id IN (4, 6)");
    EXPECT_EQ(must(history->get_latest_completed_entry())->id, 1);

    settings.set(&AppSettings::recording_retention_period, RecordingRetentionPeriod::PreserveLimit);
    settings.set(&AppSettings::history_limit, 0);
    // Rows 2 and 3 have a bad time but a readable file name, so their recordings go too. Of six
    // files only that of row 5 remains.
    must(history->cleanup_old_entries());
    EXPECT_EQ(page(), Ids{});
    EXPECT_EQ(recordings(), 1U) << "the recording of the row whose name cannot be read stays";
}

TEST_F(HistoryTest, TwoRecordingsInOneSecondAreBothKept) {
    EXPECT_EQ(must(history->save_recording(Samples(3))), "quenlix-1700000000.wav");
    // The name carries the second of the recording; when it is taken, the next free second is
    // used, so the first file is not overwritten.
    EXPECT_EQ(must(history->save_recording(Samples(5))), "quenlix-1700000001.wav");
    EXPECT_EQ(must(read_wav_samples(folder / "recordings/quenlix-1700000000.wav")).size(), 3U);

    must(remove_path(folder / "recordings"));
    EXPECT_THAT(error_of(history->save_recording(Samples(3))), HasSubstr("Failed to save WAV file: "));
}

TEST_F(HistoryTest, TheLatestCompletedEntrySkipsFailedOnes) {
    dictate("");
    EXPECT_EQ(must(history->get_latest_completed_entry()), std::nullopt);
    dictate("first");
    const HistoryEntry second = dictate("second");
    dictate("");
    EXPECT_EQ(must(history->get_latest_completed_entry()), second);
}

TEST_F(HistoryTest, PagesRunFromTheNewestEntry) {
    for (int count = 0; count < 5; ++count) dictate();
    EXPECT_EQ(page({}, 2, true), (Ids{5, 4}));
    EXPECT_EQ(page(4, 2, true), (Ids{3, 2}));
    // The cursor is exclusive, so 3 gives 2 and 1. The page is full, yet has_more is false because
    // nothing older exists.
    EXPECT_EQ(page(3, 2), (Ids{2, 1}));
    EXPECT_EQ(page(1, 2), Ids{});
    EXPECT_EQ(page({}, 0, true), Ids{});
    EXPECT_EQ(page(2), (Ids{5, 4, 3, 2, 1})) << "a cursor without a limit is ignored";

    // Adds 100 rows to the five above. Even the largest limit returns only 100 of the 105 and
    // reports that there are more.
    execute(
        "WITH RECURSIVE numbers(n) AS (SELECT 1 UNION SELECT n + 1 FROM numbers LIMIT 100) INSERT INTO "
        "transcription_history (file_name, timestamp, title, transcription_text) SELECT '', n, '', '' FROM numbers");
    EXPECT_EQ(page({}, std::numeric_limits<std::size_t>::max(), true).size(), 100U);
}

TEST_F(HistoryTest, TheLimitKeepsTheNewestUnsavedEntriesEvenWithinOneSecond) {
    settings.set(&AppSettings::recording_retention_period, RecordingRetentionPeriod::PreserveLimit);
    settings.set(&AppSettings::history_limit, 2);
    // Entry 1 is saved and does not count towards the limit. Of 2 to 5, all made in the same
    // second, the ids decide that 5 and 4 are the newest.
    must(history->toggle_saved(dictate().id));
    for (int count = 0; count < 4; ++count) dictate();
    EXPECT_THAT(page(), ElementsAre(5, 4, 1));
    EXPECT_EQ(recordings(), 3U);

    // The largest size must mean that nothing is removed, although it does not fit SQLite's signed
    // integers.
    settings.set(&AppSettings::history_limit, std::numeric_limits<std::size_t>::max());
    dictate();
    EXPECT_THAT(page(), ElementsAre(6, 5, 4, 1));

    settings.set(&AppSettings::history_limit, 0);
    // A limit of zero removes the new entry during its own save, yet the caller still gets it back
    // with its id.
    EXPECT_EQ(dictate().id, 7);
    EXPECT_THAT(page(), ElementsAre(1));
    EXPECT_EQ(recordings(), 1U);
}

TEST_F(HistoryTest, AnEntryGoesOneSecondAfterItsRetentionPeriod) {
    using enum RecordingRetentionPeriod;
    must(history->toggle_saved(dictate().id));
    // The ages are 3, 14 and 90 days of 86,400 seconds. An entry exactly that old stays and goes
    // one second later, while the saved entry 1 outlives all three periods.
    for (const auto& [period, age] : {std::pair{Days3, 259'200s}, {Weeks2, 1'209'600s}, {Months3, 7'776'000s}}) {
        settings.set(&AppSettings::recording_retention_period, period);
        const std::int64_t id = dictate().id;
        clock.advance(age);
        must(history->cleanup_old_entries());
        EXPECT_THAT(page(), ElementsAre(id, 1));
        clock.advance(1s);
        must(history->cleanup_old_entries());
        EXPECT_THAT(page(), ElementsAre(1));
        EXPECT_EQ(recordings(), 1U);
    }
}

TEST_F(HistoryTest, AStoredFileNameCannotLeadOutOfTheRecordingsFolder) {
    const fs::path precious = folder.write("precious", "mine");
    for (const std::string& name : {std::string("../precious"), to_utf8(precious), std::string(".."), std::string()}) {
        EXPECT_EQ(error_of(history->get_audio_file_path(name)), "Invalid file path");
        // Each name is tried on both ways of deleting: here directly, and through the second
        // entry, which is left for the cleanup below.
        must(history->delete_entry(must(history->save_transcription(name, {}, false)).id));
        must(history->save_transcription(name, {}, false));
    }
    settings.set(&AppSettings::recording_retention_period, RecordingRetentionPeriod::PreserveLimit);
    settings.set(&AppSettings::history_limit, 0);
    must(history->cleanup_old_entries());
    EXPECT_THAT(page(), IsEmpty());
    EXPECT_TRUE(is_file(precious));
    // An empty name joined to the folder gives the recordings folder itself, so that folder must
    // survive as well.
    EXPECT_TRUE(is_folder(folder / "recordings"));
}

TEST(HistoryTitleTest, IsTheLocalTimeOnATwelveHourClock) {
    const auto title_at = [](int month, int day, int hour, int minute) {
        // The year counts from 1900, and -1 lets mktime work out daylight saving. Starting from
        // local time makes the expected text hold in any time zone.
        std::tm local{
            .tm_min = minute, .tm_hour = hour, .tm_mday = day, .tm_mon = month - 1, .tm_year = 125, .tm_isdst = -1};
        return history_title(std::mktime(&local));
    };
    EXPECT_EQ(title_at(3, 5, 9, 7), "March  5, 2025 -  9:07AM");
    EXPECT_EQ(title_at(12, 21, 18, 30), "December 21, 2025 -  6:30PM");
    EXPECT_EQ(title_at(1, 1, 0, 5), "January  1, 2025 - 12:05AM");
    EXPECT_EQ(title_at(7, 10, 12, 0), "July 10, 2025 - 12:00PM");
    // A time too large to become a date falls back to the bare number.
    EXPECT_EQ(history_title(std::numeric_limits<std::int64_t>::max()), "Recording 9223372036854775807");
}

}  // namespace
}  // namespace quenlix::testing
