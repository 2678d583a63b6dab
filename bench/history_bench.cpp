#include "managers/history/history_manager.h"
#include "shell/events.h"
#include "support/compare.h"
#include "support/results.h"
#include "support/test_settings.h"

namespace quenlix {
namespace {

using testing::must;

class FilledHistory {
public:
    explicit FilledHistory(std::int64_t rows) : rows_(rows) {
        must(must(sqlite::Connection::open(settings_.folder / "history.db"))
                 .execute("WITH RECURSIVE numbers(n) AS (SELECT 1 UNION ALL SELECT n + 1 FROM numbers LIMIT ?1) "
                          "INSERT INTO transcription_history (file_name, timestamp, title, transcription_text) "
                          "SELECT 'quenlix-' || n || '.wav', n, 'A title', hex(randomblob(100)) FROM numbers",
                          {rows}));
    }

    /// The first page, and one from the middle.
    void read_pages() const {
        bench::keep(must(history_->get_history_entries(std::nullopt, 30)));
        bench::keep(must(history_->get_history_entries(rows_ / 2, 30)));
    }

    /// The last entry with a transcript, which the tray copies.
    void read_latest() const { bench::keep(must(history_->get_latest_completed_entry())); }

    /// What a search for that entry reads at the least, with no index on the time: each row's text and time, once.
    void scan_rows() const {
        auto database = must(sqlite::Connection::open(settings_.folder / "history.db"));
        bench::keep(must(database.query_integer(
            "latest", "SELECT max(timestamp) AS latest FROM transcription_history WHERE transcription_text != ''")));
    }

private:
    std::int64_t rows_;
    testing::TestSettings settings_;
    Events events_;
    std::unique_ptr<HistoryManager> history_ =
        must(HistoryManager::open({.app_data_dir = settings_.folder.path()}, settings_, events_, system_clock()));
};

}  // namespace
}  // namespace quenlix

int main() {
    const quenlix::FilledHistory large(100'000);
    const quenlix::FilledHistory small(100);
    quenlix::bench::compare(
        {"History: two pages of 100,000 rows", "two pages of 100 rows", 2}, [&] { large.read_pages(); },
        [&] { small.read_pages(); }, 201);
    quenlix::bench::compare(
        {"History: the latest entry of 100,000 rows", "one pass over their texts and times", 2},
        [&] { large.read_latest(); }, [&] { large.scan_rows(); }, 31);
}
