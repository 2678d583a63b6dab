#include <csignal>

#include <gmock/gmock.h>
#include <sys/resource.h>

#include "audio_toolkit/audio/samples.h"
#include "base/folder.h"
#include "managers/history/history_manager.h"
#include "support/fake_clock.h"
#include "support/places.h"
#include "support/recorded_events.h"
#include "support/results.h"
#include "support/test_settings.h"

namespace quenlix::testing {
namespace {

/// While it lives, no file of this process can grow past the limit: each write beyond it fails, as on a full disk.
class FileSizeLimit {
public:
    explicit FileSizeLimit(rlim_t bytes) : ignored_signal_(std::signal(SIGXFSZ, SIG_IGN)) {
        getrlimit(RLIMIT_FSIZE, &saved_);
        rlimit limit = saved_;
        limit.rlim_cur = bytes;
        setrlimit(RLIMIT_FSIZE, &limit);
    }
    FileSizeLimit(const FileSizeLimit&) = delete;
    FileSizeLimit& operator=(const FileSizeLimit&) = delete;
    ~FileSizeLimit() {
        setrlimit(RLIMIT_FSIZE, &saved_);
        std::signal(SIGXFSZ, ignored_signal_);
    }

private:
    void (*ignored_signal_)(int);
    rlimit saved_{};
};

TEST(FullDisk, ARecordingThatCannotBeWrittenWholeLeavesNoFile) {
    TemporaryFolder folder;
    TestSettings settings;
    RecordedEvents events;
    FakeClock clock;
    const auto history = must(HistoryManager::open({.app_data_dir = folder.path()}, settings, events, clock));
    {
        const FileSizeLimit limit(16 * 1024);
        EXPECT_EQ(error_of(history->save_recording(Samples(16'000))), "Failed to save WAV file: File too large");
    }
    EXPECT_THAT(must(list_folder(folder.path() / "recordings")), ::testing::IsEmpty());
}

}  // namespace
}  // namespace quenlix::testing
