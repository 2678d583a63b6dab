#include "paste_tx/paste_progress.h"

#include <utility>

namespace quenlix {
namespace {

/// An application may read several times for one paste.
constexpr Duration kQuietTime = 200ms;
constexpr Duration kReadLimit = 8s;
constexpr Duration kFailedChordLimit = 500ms;

}  // namespace

std::optional<Duration> PasteProgress::record_read(Instant now) {
    if (!chord_at_ || now < *chord_at_) return std::nullopt;
    if (std::exchange(last_read_at_, now)) return std::nullopt;
    return now - *chord_at_;
}

std::optional<SettleReason> PasteProgress::reason_to_settle(Instant now) const {
    const bool expired = now - published_at_ >= (chord_failed_ ? kFailedChordLimit : kReadLimit);
    if (last_read_at_ && (expired || now - *last_read_at_ >= kQuietTime)) return SettleReason::ReadsWentQuiet;
    if (!expired) return std::nullopt;
    return chord_failed_ ? SettleReason::ChordFailed : SettleReason::NeverRead;
}

}  // namespace quenlix
