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
}
