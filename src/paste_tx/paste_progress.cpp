#include "paste_tx/paste_progress.h"

#include <algorithm>
#include <utility>

namespace quenlix {
namespace {

/// An application may read several times for one paste.
constexpr Duration kQuietTime = 200ms;
constexpr Duration kTick = 25ms;

}  // namespace

std::optional<Duration> PasteProgress::record_read(Instant now, platform::Reader reader) {
    if (reader == platform::Reader::OtherApplication || !chord_at_ || now < *chord_at_) return std::nullopt;
    if (std::exchange(last_read_at_, now)) return std::nullopt;
    return now - *chord_at_;
}

Delivery PasteProgress::delivery(bool read_may_be_unseen) const {
    if (was_pasted()) return Delivery::Done;
    return read_may_be_unseen && !chord_failed_ ? Delivery::Unconfirmed : Delivery::Unread;
}

std::optional<SettleReason> PasteProgress::reason_to_settle(Instant now) const {
    const bool expired = now - waiting_since_ >= (chord_failed_ ? limits_.failed_chord : limits_.read);
    if (last_read_at_ && (expired || now - *last_read_at_ >= kQuietTime)) return SettleReason::ReadsWentQuiet;
    if (!expired) return std::nullopt;
    return chord_failed_ ? SettleReason::ChordFailed : SettleReason::NeverRead;
}

Instant PasteProgress::settles_at() const {
    const Instant expiry = waiting_since_ + (chord_failed_ ? limits_.failed_chord : limits_.read);
    return last_read_at_ ? std::min(expiry, *last_read_at_ + kQuietTime) : expiry;
}

std::function<void(platform::Reader)> record_reads(std::shared_ptr<Guarded<PasteProgress>> progress, const Clock& clock,
                                                   std::function<void(Duration)> on_first_read) {
    return [progress = std::move(progress), &clock, on_first_read = std::move(on_first_read)](platform::Reader reader) {
        if (const auto delay = progress->lock()->record_read(clock.now(), reader)) on_first_read(*delay);
    };
}

std::optional<SettleReason> wait_for_reason_to_settle(Guarded<PasteProgress>& progress, platform::ClipboardOwner& owner,
                                                      const Clock& clock, const std::stop_token& stop) {
    for (;;) {
        if (!owner.is_still_published()) return SettleReason::OwnershipLost;
        Instant settles_at;
        {
            const auto current = progress.lock();
            if (const auto reason = current->reason_to_settle(clock.now())) return reason;
            settles_at = current->settles_at();
        }
        if (!clock.sleep_for(std::min(kTick, settles_at - clock.now()), stop)) return std::nullopt;
    }
}

}  // namespace quenlix
