/*
 * Checks that a recording which runs out of disk space fails with the system's reason and leaves
 * no partial file behind.
 */
#include <gmock/gmock.h>

#include "audio_toolkit/audio/samples.h"
#include "base/folder.h"
#include "managers/history/history_manager.h"
#include "support/fake_clock.h"
#include "support/places.h"
#include "support/platform/linux/small_disk.h"
#include "support/recorded_events.h"
#include "support/results.h"
#include "support/test_settings.h"

namespace quenlix::testing {
namespace {

TEST(FullDisk, ARecordingThatCannotBeWrittenWholeLeavesNoFile) {
    TemporaryFolder folder;
    // Only the recordings folder is on the small disk, so the database beside it still has room.
    // It is declared after the temporary folder and so is destroyed before it.
    const SmallDisk recordings(folder / "recordings", "16k");
    TestSettings settings;
    RecordedEvents events;
    FakeClock clock;
    const auto history = must(HistoryManager::open({.app_data_dir = folder.path()}, settings, events, clock));
    EXPECT_EQ(error_of(history->save_recording(Samples(16'000))), "Failed to save WAV file: No space left on device");
    EXPECT_THAT(must(list_folder(folder.path() / "recordings")), ::testing::IsEmpty());
}

}  // namespace
}  // namespace quenlix::testing
