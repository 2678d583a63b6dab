#include "paste_tx/reliable_paste.h"

#include <utility>

#include "base/executor.h"
#include "base/guarded.h"
#include "base/log.h"
#include "paste_tx/delivery.h"
#include "paste_tx/key_sequences.h"
#include "paste_tx/paste_progress.h"
#include "settings/debug_text.h"

namespace quenlix {
namespace {

constexpr Logger kLog{"quenlix_lib::paste_tx"};
constexpr PasteProgress::Limits kLimits{.read = 8s, .failed_chord = 500ms};

std::string_view explain(SettleReason reason) {
    switch (reason) {
        case SettleReason::OwnershipLost: return "clipboard ownership lost";
        case SettleReason::ReadsWentQuiet: return "reads went quiet";
        case SettleReason::ChordFailed: return "chord injection failed, restoring quickly";
        case SettleReason::NeverRead: break;
    }
    return "no read within timeout, restoring anyway";
}

auto unavailable(std::string message) {
    return fail_with(ReliablePasteError{ReliablePasteError::Kind::Unavailable, std::move(message)});
}

}  // namespace

class ReliablePaste::Transaction {
public:
    Transaction(const ReliablePaste& paste, ReliablePasteRequest request)
        : input_(paste.input_), clipboard_(paste.clipboard_), clock_(paste.clock_), request_(std::move(request)) {}

    Result<void> publish() {
        ASSIGN_OR_RETURN(owner_, clipboard_.create_owner(selections_pasted_by(request_.method)));
        RETURN_IF_ERROR(owner_->save_previous());
        const auto on_read = record_reads(progress_, clock_, [](Duration delay) {
            kLog.info("[reliable-paste] clipboard read {}ms after chord", delay / 1ms);
        });
        if (auto published = owner_->publish(request_.text, on_read); !published) {
            restore_previous_clipboard();
            return published;
        }
        progress_->lock()->start_waiting(clock_.now());
        kLog.info("[reliable-paste] published transcript (delayed render)");
        return {};
    }

    Result<void> send_chord(platform::InputSimulator& simulator) {
        owner_->take_focus_as_target();
        progress_->lock()->record_chord(clock_.now());
        auto sent = send_paste_chord(simulator, request_.method, clock_);
        if (sent) {
            kLog.info("[reliable-paste] paste chord sent ({})", debug_text(request_.method));
        } else {
            progress_->lock()->record_chord_failure();
            kLog.error("[reliable-paste] failed to send paste chord: {}", sent.error());
        }
        return sent;
    }

    /// A stop request means that the next delivery has begun, which a late submit key must not cut into.
    void settle(const std::stop_token& stop) {
        const auto reason = wait_for_reason_to_settle(*progress_, *owner_, clock_, stop);
        if (reason) kLog.info("[reliable-paste] settling: {}", explain(*reason));
        const bool read_may_be_unseen = owner_->may_answer_unseen();
        const auto [delivery, chord_failed] = [&] {
            const auto progress = progress_->lock();
            return std::pair(progress->delivery(read_may_be_unseen), progress->chord_failed());
        }();
        // A chord that failed has been reported as the paste's error.
        if (delivery == Delivery::Done) {
            kLog.debug("Text pasted successfully");
        } else if (delivery == Delivery::Unconfirmed) {
            kLog.info("{}", kUnconfirmedNote);
        } else if (!chord_failed) {
            kLog.warn("{}", kUnreadWarning);
        }
        if (request_.auto_submit_key && delivery == Delivery::Done) {
            if (const auto lease = reason ? input_.try_lock() : std::nullopt) {
                std::ignore = send_auto_submit_key(lease->simulator, *request_.auto_submit_key);
            } else {
                kLog.warn("[reliable-paste] skipping auto-submit: input state busy");
            }
        }

        if (!owner_->is_still_published()) {
            kLog.info("[reliable-paste] clipboard changed externally; leaving it untouched");
        } else if (request_.clipboard_handling == ClipboardHandling::CopyToClipboard) {
            leave_transcript();
        } else {
            restore_previous_clipboard();
        }
        owner_->restore_primary();
    }

private:
    void leave_transcript() {
        if (clipboard_.write_text(request_.text)) {
            kLog.info("[reliable-paste] left transcript on clipboard as plain text");
        } else {
            kLog.warn("[reliable-paste] could not open clipboard to leave transcript");
        }
    }

    void restore_previous_clipboard() {
        if (owner_->restore_previous()) {
            kLog.info("[reliable-paste] restored previous clipboard");
        } else {
            kLog.warn("[reliable-paste] could not open clipboard to restore");
        }
    }

    InputSimulatorState& input_;
    platform::Clipboard& clipboard_;
    const Clock& clock_;
    ReliablePasteRequest request_;
    /// Shared with the read callback, which the clipboard may keep for longer than the transaction lasts.
    std::shared_ptr<Guarded<PasteProgress>> progress_ =
        std::make_shared<Guarded<PasteProgress>>(PasteProgress(kLimits));
    std::unique_ptr<platform::ClipboardOwner> owner_;
};

Result<void, ReliablePasteError> ReliablePaste::start_reliable_paste(ReliablePasteRequest request) {
    finish_now();
    auto transaction = std::make_unique<Transaction>(*this, std::move(request));
    Result<void> chord;
    {
        const auto lease = input_.lock();
        if (!lease) return unavailable(lease.error());
        if (const auto published = transaction->publish(); !published) return unavailable(published.error());
        chord = transaction->send_chord(lease->simulator);
    }
    settling_ = std::jthread([transaction = std::move(transaction)](const std::stop_token& stop) {
        run_guarded([&] { transaction->settle(stop); });
    });
    if (!chord) return fail_with(ReliablePasteError{ReliablePasteError::Kind::ChordFailed, chord.error()});
    return {};
}

}  // namespace quenlix
