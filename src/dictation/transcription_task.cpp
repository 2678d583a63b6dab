#include "dictation/transcription_task.h"

#include "base/scope_exit.h"
#include "base/stopwatch.h"
#include "base/text.h"
#include "dictation/dictation_events.h"
#include "dictation/dictation_log.h"
#include "dictation/transcription_coordinator.h"
#include "managers/audio/audio_recording_manager.h"
#include "managers/history/history_manager.h"
#include "managers/transcription/transcription_manager.h"
#include "post_process/post_processor.h"
#include "shell/events.h"

namespace quenlix {
namespace {

constexpr const Logger& kLog = kActionsLog;

constexpr Duration kHeldKeyPoll = 10ms;
/// From then on the system is asked whether a key is down at all, since the shortcut's release may never be seen.
constexpr Duration kLateRelease = 1s;
/// Nothing shows that a paste waits for the shortcut of a cancelled recording, so that wait ends here.
constexpr Duration kCancelledHoldLimit = 5s;

/// The file's name. A dictation whose recording could not be kept is still delivered, but has no history entry.
std::optional<std::string> save_recording(HistoryManager& history, const Samples& samples) try {
    auto file_name = history.save_recording(samples);
    if (file_name) return std::move(*file_name);
    kLog.error("{}", file_name.error());
    return std::nullopt;
} catch (const std::exception& error) {
    kLog.error("WAV save task panicked: {}", error.what());
    return std::nullopt;
}

}  // namespace

TranscriptionTasks::TranscriptionTasks(const DictationServices& services, ProgressDisplay& display,
                                       TranscriptionCoordinator& coordinator)
    : services_(services), display_(display), coordinator_(coordinator), paster_([this](const std::stop_token& stop) {
          while (const auto request = pastes_.receive(stop)) run_guarded([&] { paste_and_finish(*request); });
      }) {}

void TranscriptionTasks::spawn(StoppedDictation dictation) {
    pool_.post([this, dictation = std::move(dictation)] { run_transcription_task(dictation); });
}

void TranscriptionTasks::run_transcription_task(const StoppedDictation& dictation) {
    const ScopeExit finish_transcription_session([this] {
        services_.transcription.maybe_unload_immediately("transcription session");
        coordinator_.send_processing_finished();
    });
    ScopeExit clean_up([&] { display_.end_turn(dictation.turn); });
    kLog.debug("Starting async transcription task for binding: {}", dictation.binding_id);

    auto taken = take_samples(dictation);
    if (!taken) return services_.transcription.cancel_live_preview();
    const auto samples = std::make_shared<const Samples>(std::move(*taken));

    auto saving = pool_.submit([this, samples] { return save_recording(services_.history, *samples); });
    const Stopwatch stopwatch;
    const Result<std::string> transcript = transcribe(*samples);
    const std::optional<std::string> file_name = saving.get();
    // A cancelled dictation gets no entry, and so keeps no recording: nothing would show it or ever remove it.
    ScopeExit discard_recording([&] {
        if (file_name) services_.history.discard_recording(*file_name);
    });
    if (is_cancelled(dictation, "before output handling")) return;

    if (!transcript) {
        if (is_cancelled(dictation, "after transcription error")) return;
        kLog.error("Transcription failed: {}", transcript.error());
        report_transcription_error(services_.events, transcript.error());
        discard_recording.dismiss();
        return add_to_history(dictation, file_name, {}, "failed history entry");
    }
    kLog.debug("Transcription completed in {}: '[REDACTED]'", stopwatch.elapsed());

    const auto outcome = rewrite(dictation, *transcript);
    if (!outcome || is_cancelled(dictation, "before paste")) return;
    discard_recording.dismiss();

    // The paste is set going first, so that the user does not wait for the database to reach the disk.
    if (!outcome->final_text.empty()) {
        clean_up.dismiss();
        pastes_.send({dictation, outcome->final_text, services_.clock.now()});
    }
    add_to_history(dictation, file_name, {*transcript, outcome->post_processed_text, outcome->post_process_prompt},
                   "history entry");
}

std::optional<Samples> TranscriptionTasks::take_samples(const StoppedDictation& dictation) {
    const Stopwatch stopwatch;
    auto samples = services_.audio.stop_recording(dictation.binding_id, dictation.cancel_generation);
    if (!samples) {
        kLog.debug("No samples retrieved from recording stop");
        return std::nullopt;
    }
    kLog.debug("Recording stopped and samples retrieved in {}, sample count: {}", stopwatch.elapsed(), samples->size());
    if (is_cancelled(dictation, "after recording stop")) return std::nullopt;
    if (samples->empty()) {
        kLog.debug("Recording produced no audio samples; skipping persistence");
        return std::nullopt;
    }
    return samples;
}

Result<std::string> TranscriptionTasks::transcribe(const Samples& samples) {
    ASSIGN_OR_RETURN(auto previewed, services_.transcription.finish_live_preview());
    if (previewed && !is_blank(*previewed)) return std::move(*previewed);
    return services_.transcription.transcribe(samples);
}

/// None when cancelled. A request in flight is then dropped, not awaited.
std::optional<PostProcessOutcome> TranscriptionTasks::rewrite(const StoppedDictation& dictation,
                                                              const std::string& transcript) {
    const auto& [prompt_override, post_process] = dictation.rewrite;
    if (post_process) display_.show_processing(dictation.overlay_content);
    auto outcome = services_.post_processor.post_process_with_llm(transcript, prompt_override, post_process,
                                                                  dictation.interruption);
    if (!outcome) kLog.debug("Transcription operation cancelled during output handling");
    return outcome;
}

void TranscriptionTasks::add_to_history(const StoppedDictation& dictation, const std::optional<std::string>& file_name,
                                        const HistoryTexts& texts, std::string_view what) {
    if (!file_name) return;
    const auto saved = services_.history.save_transcription(*file_name, texts, dictation.rewrite.post_process);
    if (!saved) kLog.error("Failed to save {}: {}", what, saved.error());
}

void TranscriptionTasks::paste_and_finish(const PasteRequest& request) {
    ScopeExit clean_up([&] { display_.end_turn(request.dictation.turn); });
    wait_for_shortcut_release(request.dictation.interruption);
    if (is_cancelled(request.dictation, "before paste")) return;

    const auto pasted = services_.paste_text(request.text, request.dictation.interruption);
    if (!pasted) {
        if (is_cancelled(request.dictation, "during paste")) return;
        kLog.error("Failed to paste transcription: {}", pasted.error());
        return services_.events.emit("paste-error");
    }
    // The text is in the history, but not where the user wanted it: that is a failed paste, not a result to show.
    if (pasted->delivery == Delivery::Unread) {
        kLog.warn("{}", kUnreadWarning);
        return services_.events.emit("paste-error");
    }
    const auto taken = format_duration(services_.clock.now() - request.handed_off);
    if (pasted->delivery == Delivery::Done) {
        kLog.debug("Text pasted successfully in {}", taken);
    } else if (pasted->delivery == Delivery::Unconfirmed) {
        kLog.info("{} ({})", kUnconfirmedNote, taken);
    } else {
        kLog.debug("Paste keys sent in {}; the read is watched in the background", taken);
    }
    clean_up.dismiss();
    display_.end_turn_with_result(request.dictation.turn, pasted->script_result.value_or(request.text));
}

// The user may already hold the shortcut for the next dictation. Its modifiers would spoil the paste's keys, and the
// paste's own release of Ctrl would end that recording. A recording that runs shows what the paste waits for.
void TranscriptionTasks::wait_for_shortcut_release(const std::stop_token& stop) {
    const Clock& clock = services_.clock;
    HeldShortcut waited_for = HeldShortcut::None;
    Instant since = clock.now();
    for (HeldShortcut held; (held = coordinator_.held_shortcut()) != HeldShortcut::None;) {
        if (held != waited_for) {
            waited_for = held;
            since = clock.now();
        }
        const Duration waited = clock.now() - since;
        if (waited >= kLateRelease && services_.keyboard.is_any_key_down() == false) {
            return kLog.warn("No release of the dictation shortcut came in {}, but no key is down: pasting",
                             format_duration(waited));
        }
        if (held == HeldShortcut::Cancelled && waited >= kCancelledHoldLimit) {
            return kLog.warn("No release of the cancelled recording's shortcut came in {}: pasting all the same",
                             format_duration(waited));
        }
        if (!clock.sleep_for(kHeldKeyPoll, stop)) return;
    }
}

bool TranscriptionTasks::is_cancelled(const StoppedDictation& dictation, std::string_view moment) const {
    if (!dictation.interruption.stop_requested()) return false;
    kLog.debug("Transcription operation cancelled {}", moment);
    return true;
}

}  // namespace quenlix
