#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <stop_token>

#include "base/clock.h"
#include "base/guarded.h"
#include "paste_tx/delivery.h"
#include "platform/clipboard.h"

namespace quenlix {

enum class SettleReason { OwnershipLost, ReadsWentQuiet, ChordFailed, NeverRead };

/// What has happened to a text on the clipboard, and from that, when the clipboard can be given back.
class PasteProgress {
public:
    struct Limits {
        /// For a target that never reads, counted from `start_waiting`.
        Duration read;
        /// The same, once the chord could not be sent.
        Duration failed_chord;
    };

    explicit PasteProgress(Limits limits) : limits_(limits) {}

    /// The limits count from here.
    void start_waiting(Instant now) { waiting_since_ = now; }
    void record_chord(Instant now) { chord_at_ = now; }
    void record_chord_failure() { chord_failed_ = true; }

    /// Only a read after the chord can be the target's, and never one by another application: clipboard histories read
    /// at every change, some again and again. For the first read that counts, returns how long it took.
    std::optional<Duration> record_read(Instant now, platform::Reader reader);

    /// Whether the chord reached an application that then took the text.
    bool was_pasted() const { return last_read_at_ && !chord_failed_; }
    bool chord_failed() const { return chord_failed_; }

    /// How the paste ended, where `read_may_be_unseen` tells what `ClipboardOwner::may_answer_unseen` does. Ask the
    /// owner first, without this lock, since the owner's thread records the reads.
    Delivery delivery(bool read_may_be_unseen) const;

    /// None while it is worth waiting on.
    std::optional<SettleReason> reason_to_settle(Instant now) const;

    /// From when `reason_to_settle` has one, unless something else happens first.
    Instant settles_at() const;

private:
    Limits limits_;
    Instant waiting_since_;
    std::optional<Instant> chord_at_;
    std::optional<Instant> last_read_at_;
    bool chord_failed_ = false;
};

/// For `ClipboardOwner::publish`: records each read, and hands on how long the first one that counts took.
std::function<void(platform::Reader)> record_reads(std::shared_ptr<Guarded<PasteProgress>> progress, const Clock& clock,
                                                   std::function<void(Duration)> on_first_read);

/// Until the progress gives a reason to settle, or the text has left the clipboard; none after a stop request. Looks at
/// the clipboard every 25 ms.
std::optional<SettleReason> wait_for_reason_to_settle(Guarded<PasteProgress>& progress, platform::ClipboardOwner& owner,
                                                      const Clock& clock, const std::stop_token& stop);

}  // namespace quenlix
