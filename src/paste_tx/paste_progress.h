#pragma once

#include <optional>

#include "base/clock.h"

namespace quenlix {

enum class SettleReason { OwnershipLost, ReadsWentQuiet, ChordFailed, NeverRead };

/// What has happened to a published transcript, and from that, when the clipboard can be given back.
class PasteProgress {
public:
    void record_publication(Instant now) { published_at_ = now; }
    void record_chord(Instant now) { chord_at_ = now; }
    void record_chord_failure() { chord_failed_ = true; }

    /// Only a read after the chord can be the target's. For the first of those, returns how long it took.
    std::optional<Duration> record_read(Instant now);

    /// Whether the chord reached an application that then took the text.
    bool was_pasted() const { return last_read_at_ && !chord_failed_; }

    /// None while it is worth waiting on.
    std::optional<SettleReason> reason_to_settle(Instant now) const;

private:
    Instant published_at_;
    std::optional<Instant> chord_at_;
    std::optional<Instant> last_read_at_;
    bool chord_failed_ = false;
};

}  // namespace quenlix
