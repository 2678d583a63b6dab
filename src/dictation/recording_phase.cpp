/*
 * Runs the microphone side of a dictation. `start` sets the loading going, readies the displays
 * and the live preview, then asks for the recording, while a pool task waits for the first
 * samples. `stop` takes back the mute and the cancel key and spawns a transcription task; `cancel`
 * drops the recording or interrupts the tasks spawned earlier. One mutex orders these three, and
 * the pool tasks run outside it.
 */
#include "dictation/recording_phase.h"

#include "base/stopwatch.h"
#include "dictation/dictation_events.h"
#include "dictation/dictation_log.h"
#include "feedback/audio_feedback.h"
#include "managers/audio/audio_recording_manager.h"
#include "managers/model/model_manager.h"
#include "managers/transcription/transcription_manager.h"
#include "settings/settings_store.h"

namespace quenlix {
namespace {

constexpr const Logger& kLog = kActionsLog;

VadMode vad_mode_for(const AppSettings& settings, bool streaming) {
    if (!settings.vad_enabled) return VadMode::Off;
    return streaming ? VadMode::LongHangover : VadMode::Normal;
}

// Both conditions are needed: a streaming model under another overlay style still shows plain
// states.
OverlayContent overlay_content_for(const AppSettings& settings, bool streaming) {
    return streaming && settings.overlay_style == OverlayStyle::Live ? OverlayContent::LivePreview
                                                                     : OverlayContent::State;
}

}  // namespace

// `tasks_` keeps a reference to `display_`, which is declared before it and so outlives it.
RecordingPhase::RecordingPhase(const DictationServices& services, TranscriptionCoordinator& coordinator)
    : services_(services), display_(services.tray, services.overlay), tasks_(services, display_, coordinator) {}

void RecordingPhase::start(const std::string& binding_id) {
    const std::lock_guard lock(mutex_);
    Stopwatch stopwatch;
    kLog.debug("TranscribeAction::start called for binding: {}", binding_id);

    services_.transcription.initiate_model_load();
    // A failed pre-load is only logged, and does not hold up or end the start.
    pool_.post([this] { preload_vad(); });
    const std::string kickoff_time = stopwatch.lap();

    // Checked before the turn begins, so this return has no tray, overlay or preview to put back.
    // It sends no error event either.
    if (const auto usable = check_model_usable(); !usable) {
        return kLog.warn("Not starting recording: no model can transcribe it ({})", usable.error());
    }
    display_.begin_turn();
    const std::string tray_time = stopwatch.lap();

    const AppSettings settings = services_.settings.get_settings();
    const auto model = services_.models.get_model_info(settings.selected_model);
    // A selected model that is not found counts as one that cannot stream.
    const bool streaming = model && model->supports_streaming;
    if (streaming) services_.transcription.start_stream();
    const std::string plan_time = stopwatch.lap();

    display_.show_recording(overlay_content_for(settings, streaming));
    kLog.debug("start-path pre-recording steps: model_kickoff={} tray={} settings+stream_plan={} overlay={}",
               kickoff_time, tray_time, plan_time, stopwatch.lap());
    kLog.debug("Microphone mode - always_on: {}", settings.always_on_microphone);

    if (const auto recording = services_.audio.try_start_recording(binding_id, vad_mode_for(settings, streaming))) {
        kLog.debug("Recording request accepted in {}; waiting for first microphone samples", stopwatch.lap());
        // Posted, not awaited: a wait for the first samples in here would hold the mutex, and with
        // it `stop` and `cancel`.
        pool_.post([this, recording = *recording] { wait_for_microphone_ready(recording); });
        services_.set_cancel_shortcut_wanted(true);
    } else {
        kLog.debug("Failed to start recording: {}", recording.error());
        // The preview and the turn were begun before the recorder was asked, so a refusal has to
        // undo both. The mutex is still held, so the current turn is the one begun above.
        services_.transcription.cancel_live_preview();
        display_.end_turn(display_.current_turn());
        report_recording_error(services_.events, recording.error());
    }
    kLog.debug("TranscribeAction::start completed in {}", stopwatch.elapsed());
}

void RecordingPhase::preload_vad() {
    if (const auto loaded = services_.audio.ensure_vad(); !loaded)
        kLog.debug("VAD pre-load failed: {}", loaded.error());
}

Result<void> RecordingPhase::check_model_usable() {
    // A loaded model passes without a look at the files; otherwise the selected model must have a
    // path.
    if (services_.transcription.is_model_loaded()) return {};
    RETURN_IF_ERROR(services_.models.get_model_path(services_.settings.get_settings().selected_model));
    return {};
}

/// The sound says "speak now", so it waits for the microphone; and the mute waits for the sound.
void RecordingPhase::wait_for_microphone_ready(const StartedRecording& recording) {
    // Asked afresh at each use, because the recording can end or give way to another while this
    // task waits.
    const auto is_current = [&] { return services_.audio.recording_session() == recording.session; };
    if (!recording.first_samples.get()) return kLog.debug("Microphone readiness wait ended without receiving samples");
    if (!is_current()) return kLog.debug("Microphone became ready for an inactive recording");

    kLog.debug("Microphone is receiving samples; recording is ready");
    services_.overlay.emit_recording_ready();
    if (is_current() && services_.settings.get_settings().audio_feedback)
        services_.sounds.play_feedback_sound(SoundKind::Start);
    services_.audio.apply_mute(recording.session);
}

void RecordingPhase::stop(const std::string& binding_id, const RewriteRequest& rewrite) {
    const std::lock_guard lock(mutex_);
    services_.audio.end_recording_session();
    // The preview under way, and any that would begin while the recorder takes the last samples, would only hold up
    // the final text.
    services_.transcription.stop_live_previews();
    services_.set_cancel_shortcut_wanted(false);
    const Stopwatch stopwatch;
    kLog.debug("TranscribeAction::stop called for binding: {}", binding_id);

    const AppSettings settings = services_.settings.get_settings();
    // Asks whether a stream is live now, where `start` asked whether the selected model supports
    // one.
    const OverlayContent content = overlay_content_for(settings, services_.transcription.live_stream_active());
    display_.show_transcribing(content);

    // Unmuted before the stop sound, for the same reason that the mute waits for the start sound.
    services_.audio.remove_mute();
    if (settings.audio_feedback) services_.sounds.play_feedback_sound_in_background(SoundKind::Stop);

    // The token belongs to the present source, so a later cancellation without a recording reaches
    // this task, and one made earlier does not.
    tasks_.spawn({binding_id, rewrite, services_.audio.cancel_generation(), interruption_.get_token(),
                  display_.current_turn(), content});
    kLog.debug("TranscribeAction::stop completed in {}", stopwatch.elapsed());
}

// Swapping in a new source keeps a cancellation from reaching later dictations. Stop A, stop B,
// then cancel with no recording: A and B share the old source and are both interrupted, while a
// later C gets a token on which nothing is requested.
void RecordingPhase::cancel() {
    const std::lock_guard lock(mutex_);
    services_.set_cancel_shortcut_wanted(false);
    // While a recording runs, the cancellation is that recording's. The dictations before it are finished, and keep
    // the pastes that wait for it to end.
    if (!services_.audio.cancel_recording()) std::exchange(interruption_, std::stop_source()).request_stop();
    services_.transcription.cancel_live_preview();
    display_.end_turn(display_.current_turn());
    services_.transcription.maybe_unload_immediately("cancellation");
}

}  // namespace quenlix
