#include "paste_tx/paste_progress.h"

#include <gtest/gtest.h>

namespace quenlix::testing {
namespace {

constexpr Instant kStart{1h};

PasteProgress published() {
    PasteProgress progress({.read = 8s, .failed_chord = 500ms});
    progress.start_waiting(kStart);
    return progress;
}

void expect_settles_at(const PasteProgress& progress, Duration time, SettleReason reason) {
    EXPECT_EQ(progress.settles_at(), kStart + time);
    EXPECT_EQ(progress.reason_to_settle(kStart + time - 1ms), std::nullopt);
    EXPECT_EQ(progress.reason_to_settle(kStart + time), reason);
}

TEST(PasteProgress, WaitsForQuietAfterTheLastRead) {
    PasteProgress progress = published();
    progress.record_chord(kStart + 10ms);
    EXPECT_EQ(progress.record_read(kStart + 40ms), 30ms);
    EXPECT_EQ(progress.record_read(kStart + 190ms), std::nullopt);
    expect_settles_at(progress, 390ms, SettleReason::ReadsWentQuiet);

    progress.record_read(kStart + 7950ms);
    expect_settles_at(progress, 8s, SettleReason::ReadsWentQuiet);
}

TEST(PasteProgress, AReadBeforeTheChordDoesNotCount) {
    PasteProgress progress = published();
    progress.record_read(kStart + 1ms);
    progress.record_chord(kStart + 10ms);
    EXPECT_FALSE(progress.was_pasted());
    expect_settles_at(progress, 8s, SettleReason::NeverRead);
}

TEST(PasteProgress, AFailedChordSettlesSoonAndIsNoPaste) {
    PasteProgress progress = published();
    progress.record_chord(kStart);
    progress.record_chord_failure();
    expect_settles_at(progress, 500ms, SettleReason::ChordFailed);
    progress.record_read(kStart + 5ms);
    EXPECT_FALSE(progress.was_pasted());
}

}  // namespace
}  // namespace quenlix::testing
