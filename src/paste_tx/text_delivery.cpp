#include "paste_tx/text_delivery.h"

#include <variant>

#include "base/log.h"
#include "paste_tx/external_script.h"
#include "paste_tx/key_sequences.h"
#include "paste_tx/paste_progress.h"
#include "paste_tx/reliable_paste.h"
#include "settings/debug_text.h"
#include "settings/settings_store.h"

namespace quenlix {
namespace {

constexpr Logger kLog{"quenlix_lib::clipboard"};
constexpr Duration kAutoSubmitDelay = 50ms;
constexpr Duration kShutDownLimit = 1s;
/// Counted from the chord. A busy application can take a second or more to read.
constexpr PasteProgress::Limits kPlainPasteLimits{.read = 3s, .failed_chord = 0s};

/// What the plain paste puts back: a text, else a picture, else nothing.
using SavedClipboard = std::variant<std::monostate, std::string, platform::ClipboardImage>;

SavedClipboard save_clipboard(platform::Clipboard& clipboard) {
    if (auto text = clipboard.read_text(); text && !text->empty()) return std::move(*text);
    if (auto image = clipboard.read_image()) return std::move(*image);
    return {};
}

Result<void> restore_clipboard(platform::Clipboard& clipboard, const SavedClipboard& saved) {
    if (const auto* text = std::get_if<std::string>(&saved)) return clipboard.write_text(*text);
    if (const auto* image = std::get_if<platform::ClipboardImage>(&saved)) {
        kLog.info("Restoring image to clipboard");
        return clipboard.write_image(*image);
    }
    return clipboard.clear();
}

bool uses_clipboard(PasteMethod method) {
    return method == PasteMethod::CtrlV || method == PasteMethod::ShiftInsert || method == PasteMethod::CtrlShiftV;
}

Result<void> with_simulator(InputSimulatorState& input, const auto& send) {
    ASSIGN_OR_RETURN(const auto lease, input.lock());
    return send(lease.simulator);
}

}  // namespace

TextDelivery::TextDelivery(SettingsStore& settings, InputSimulatorState& input, platform::Clipboard& clipboard,
                           const Clock& clock)
    : settings_(settings),
      input_(input),
      clipboard_(clipboard),
      clock_(clock),
      reliable_paste_(std::make_unique<ReliablePaste>(input, clipboard, clock)) {}

TextDelivery::~TextDelivery() = default;

Result<Delivery> TextDelivery::paste_text(std::string text, const std::stop_token& stop) {
    const Turns::Turn turn = turns_.take();
    last_external_script_result_.lock()->reset();
    // Otherwise the last transcript could be saved as the user's clipboard.
    reliable_paste_->finish_now();

    const AppSettings settings = settings_.get_settings();
    const PasteMethod method = settings.paste_method;
    if (settings.append_trailing_space) text += ' ';
    kLog.info("Using paste method: {}, delay before: {}ms, delay after: {}ms", debug_text(method),
              settings.paste_delay_ms, settings.paste_delay_after_ms);

    if (method != PasteMethod::None) {
        if (const auto lease = input_.lock()) wait_until_keys_are_released(lease->simulator, clock_);
    }
    if (settings.reliable_paste && uses_clipboard(method)) {
        const auto submit_key = settings.auto_submit ? std::optional(settings.auto_submit_key) : std::nullopt;
        const auto pasted =
            reliable_paste_->start_reliable_paste({text, method, settings.clipboard_handling, submit_key});
        if (pasted) return Delivery::Watched;
        if (pasted.error().kind == ReliablePasteError::Kind::ChordFailed) return fail_with(pasted.error().message);
        kLog.warn("Reliable paste unavailable ({}); falling back to legacy paste", pasted.error().message);
    }

    ASSIGN_OR_RETURN(const Delivery delivery, run_method(text, settings, turn, stop));
    // The submit key would send the message without the text.
    if (settings.auto_submit && method != PasteMethod::None) {
        if (delivery == Delivery::Done) {
            auto_submit(settings);
        } else if (delivery == Delivery::Unconfirmed) {
            kLog.warn("Skipping auto-submit: whether the text was read from the clipboard cannot be told");
        } else {
            kLog.warn("Skipping auto-submit: the text was not read from the clipboard");
        }
    }
    if (settings.clipboard_handling == ClipboardHandling::CopyToClipboard) RETURN_IF_ERROR(write_clipboard_text(text));
    return delivery;
}

std::optional<std::string> TextDelivery::take_last_external_script_result() {
    return std::exchange(*last_external_script_result_.lock(), std::nullopt);
}

// A delivery under way may be waiting for an external program, or for the very thread that calls this.
void TextDelivery::shut_down() {
    if (turns_.try_take(kShutDownLimit)) reliable_paste_->finish_now();
    clipboard_.keep_after_exit();
}

Result<Delivery> TextDelivery::run_method(const std::string& text, const AppSettings& settings, const Turns::Turn& turn,
                                          const std::stop_token& stop) {
    switch (settings.paste_method) {
        case PasteMethod::None: kLog.info("PasteMethod::None selected - skipping paste action"); break;
        case PasteMethod::ExternalScript: RETURN_IF_ERROR(paste_via_external_script(text, settings, stop)); break;
        case PasteMethod::Direct:
            RETURN_IF_ERROR(with_simulator(input_, [&](auto& simulator) {
                return type_text(simulator, text).context("Failed to send text directly");
            }));
            break;
        default: return paste_via_clipboard(text, settings, turn.next_is_waiting);
    }
    return Delivery::Done;
}

// The clipboard is given back only once the application has read the text, which a busy one does late: a request
// that comes after the restore gets the old content. Only the focused application's read counts, because a clipboard
// history reads too, before the target or while it is busy.
Result<Delivery> TextDelivery::paste_via_clipboard(const std::string& text, const AppSettings& settings,
                                                   const std::stop_token& next_is_waiting) {
    const SavedClipboard saved = save_clipboard(clipboard_);
    const auto progress = std::make_shared<Guarded<PasteProgress>>(PasteProgress(kPlainPasteLimits));
    const auto on_read = record_reads(progress, clock_, [](Duration delay) {
        kLog.debug("The clipboard was read {} after the paste keys", format_duration(delay));
    });
    ASSIGN_OR_RETURN(
        const auto owner,
        clipboard_.create_owner(selections_pasted_by(settings.paste_method)).context("Failed to write to clipboard"));
    RETURN_IF_ERROR(owner->publish(text, on_read).context("Failed to write to clipboard"));

    clock_.sleep_for(saturating_milliseconds(settings.paste_delay_ms));
    owner->take_focus_as_target();
    progress->lock()->record_chord(clock_.now());
    auto chord = with_simulator(
        input_, [&](auto& simulator) { return send_paste_chord(simulator, settings.paste_method, clock_); });
    {
        const auto waiting = progress->lock();
        if (!chord) waiting->record_chord_failure();
        waiting->start_waiting(clock_.now());
    }
    clock_.sleep_for(saturating_milliseconds(settings.paste_delay_after_ms));

    if (wait_for_reason_to_settle(*progress, *owner, clock_, next_is_waiting) == SettleReason::OwnershipLost) {
        kLog.info("The clipboard changed before it was given back; leaving it untouched");
    } else {
        std::ignore = restore_clipboard(clipboard_, saved);
    }
    owner->restore_primary();
    RETURN_IF_ERROR(chord);
    const bool read_may_be_unseen = owner->may_answer_unseen();
    return progress->lock()->delivery(read_may_be_unseen);
}

Result<void> TextDelivery::paste_via_external_script(const std::string& text, const AppSettings& settings,
                                                     const std::stop_token& stop) {
    const std::string path = settings.external_script_path.value_or("");
    if (path.empty()) return fail("External script path is not configured");
    kLog.info("Pasting via external script: {}", path);

    auto outcome = run_external_script(path, text, stop);
    if (!outcome) return fail("Failed to execute external script '{}': {}", path, outcome.error());
    *last_external_script_result_.lock() = std::move(outcome->result);
    if (outcome->exit_code != 0) return fail("External script '{}' failed with exit code {}", path, outcome->exit_code);
    return {};
}

void TextDelivery::auto_submit(const AppSettings& settings) {
    clock_.sleep_for(kAutoSubmitDelay);
    const auto sent = with_simulator(
        input_, [&](auto& simulator) { return send_auto_submit_key(simulator, settings.auto_submit_key); });
    if (!sent) kLog.warn("Paste succeeded, but auto-submit failed: {}", sent.error());
}

Result<void> TextDelivery::write_clipboard_text(const std::string& text) {
    return clipboard_.write_text(text).context("Failed to write to clipboard");
}

}  // namespace quenlix
