#include "paste_tx/paste_progress.h"

#include <gtest/gtest.h>

namespace quenlix::testing {
namespace {

using platform::Reader;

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
    EXPECT_EQ(progress.record_read(kStart + 40ms, Reader::FocusedApplication), 30ms);
    EXPECT_EQ(progress.record_read(kStart + 190ms, Reader::Unknown), std::nullopt);
    expect_settles_at(progress, 390ms, SettleReason::ReadsWentQuiet);

    progress.record_read(kStart + 7950ms, Reader::FocusedApplication);
    expect_settles_at(progress, 8s, SettleReason::ReadsWentQuiet);
}

TEST(PasteProgress, AReadBeforeTheChordDoesNotCount) {
    PasteProgress progress = published();
    progress.record_read(kStart + 1ms, Reader::FocusedApplication);
    progress.record_chord(kStart + 10ms);
    EXPECT_FALSE(progress.was_pasted());
    expect_settles_at(progress, 8s, SettleReason::NeverRead);
}

// Where the focus could not be told, any read after the chord is taken for the target's.
TEST(PasteProgress, AnotherApplicationsReadsNeitherCountNorKeepItWaiting) {
    for (const auto& [reader, counts] :
         {std::pair{Reader::FocusedApplication, true}, {Reader::OtherApplication, false}, {Reader::Unknown, true}}) {
        PasteProgress progress = published();
        progress.record_chord(kStart + 10ms);
        progress.record_read(kStart + 20ms, Reader::OtherApplication);
        EXPECT_EQ(progress.record_read(kStart + 500ms, reader), counts ? std::optional(490ms) : std::nullopt);
        progress.record_read(kStart + 600ms, Reader::OtherApplication);
        EXPECT_EQ(progress.was_pasted(), counts);
        expect_settles_at(progress, counts ? 700ms : 8s,
                          counts ? SettleReason::ReadsWentQuiet : SettleReason::NeverRead);
    }
}

TEST(PasteProgress, AFailedChordSettlesSoonAndIsNoPaste) {
    PasteProgress progress = published();
    progress.record_chord(kStart);
    progress.record_chord_failure();
    expect_settles_at(progress, 500ms, SettleReason::ChordFailed);
    progress.record_read(kStart + 5ms, Reader::FocusedApplication);
    EXPECT_FALSE(progress.was_pasted());
    // Nothing can have been answered unseen, since no key reached the application.
    EXPECT_EQ(progress.delivery(true), Delivery::Unread);
}

}  // namespace
}  // namespace quenlix::testing
