#include "paste_tx/text_delivery.h"

#include <variant>

#include "base/log.h"
#include "paste_tx/external_script.h"
#include "paste_tx/key_sequences.h"
#include "paste_tx/reliable_paste.h"
#include "settings/debug_text.h"
#include "settings/settings_store.h"

namespace quenlix {
namespace {

constexpr Logger kLog{"quenlix_lib::clipboard"};
constexpr Duration kAutoSubmitDelay = 50ms;
constexpr Duration kShutDownLimit = 1s;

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

Result<void> TextDelivery::paste_text(std::string text, const std::stop_token& stop) {
    const std::lock_guard turn(delivering_);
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
        if (pasted) return {};
        if (pasted.error().kind == ReliablePasteError::Kind::ChordFailed) return fail_with(pasted.error().message);
        kLog.warn("Reliable paste unavailable ({}); falling back to legacy paste", pasted.error().message);
    }

    RETURN_IF_ERROR(run_method(text, settings, stop));
    if (settings.auto_submit && method != PasteMethod::None) auto_submit(settings);
    if (settings.clipboard_handling == ClipboardHandling::CopyToClipboard) return write_clipboard_text(text);
    return {};
}

std::optional<std::string> TextDelivery::take_last_external_script_result() {
    return std::exchange(*last_external_script_result_.lock(), std::nullopt);
}

// A delivery under way may be waiting for an external program, or for the very thread that calls this.
void TextDelivery::shut_down() {
    if (const std::unique_lock turn(delivering_, kShutDownLimit); turn) reliable_paste_->finish_now();
    clipboard_.keep_after_exit();
}

Result<void> TextDelivery::run_method(const std::string& text, const AppSettings& settings,
                                      const std::stop_token& stop) {
    switch (settings.paste_method) {
        case PasteMethod::None: kLog.info("PasteMethod::None selected - skipping paste action"); return {};
        case PasteMethod::ExternalScript: return paste_via_external_script(text, settings, stop);
        case PasteMethod::Direct:
            return with_simulator(input_, [&](auto& simulator) {
                return type_text(simulator, text).context("Failed to send text directly");
            });
        default: return paste_via_clipboard(text, settings);
    }
}

Result<void> TextDelivery::paste_via_clipboard(const std::string& text, const AppSettings& settings) {
    const SavedClipboard saved = save_clipboard(clipboard_);
    RETURN_IF_ERROR(write_clipboard_text(text));
    clock_.sleep_for(saturating_milliseconds(settings.paste_delay_ms));
    auto chord = with_simulator(
        input_, [&](auto& simulator) { return send_paste_chord(simulator, settings.paste_method, clock_); });
    clock_.sleep_for(saturating_milliseconds(settings.paste_delay_after_ms));
    std::ignore = restore_clipboard(clipboard_, saved);
    return chord;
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
