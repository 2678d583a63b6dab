#pragma once

#include <mutex>

#include "base/thread_pool.h"
#include "dictation/binding_action.h"
#include "dictation/transcription_task.h"

namespace quenlix {

struct StartedRecording;

/// The part of a dictation in which the microphone is open, with all that comes and goes with it: the live preview,
/// the tray and the overlay, the sounds, the mute and the cancel key. Safe to call from any thread; the calls take
/// turns, so a cancellation never meets a start that is half done.
class RecordingPhase {
public:
    RecordingPhase(const DictationServices& services, TranscriptionCoordinator& coordinator);

    /// Returns once the recorder has taken the order; the model loads meanwhile.
    void start(const std::string& binding_id);

    /// Hands the dictation to a transcription task, and does not wait for it.
    void stop(const std::string& binding_id, const RewriteRequest& rewrite);

    /// Drops the recording that runs. Without one, makes every dictation that was stopped earlier end at its next step.
    void cancel();

private:
    void preload_vad();
    Result<void> check_model_usable();
    void wait_for_microphone_ready(const StartedRecording& recording);

    const DictationServices& services_;
    std::mutex mutex_;
    /// Shared by the dictations that were stopped since the last cancellation.
    std::stop_source interruption_;
    ProgressDisplay display_;
    TranscriptionTasks tasks_;
    ThreadPool pool_;
};

/// The action of both dictation bindings, which differ only in the rewrite.
class TranscribeAction final : public BindingAction {
public:
    TranscribeAction(RecordingPhase& recording, RewriteRequest rewrite)
        : recording_(recording), rewrite_(std::move(rewrite)) {}

    void start(const std::string& binding_id, const std::string& /*shortcut*/) const override {
        recording_.start(binding_id);
    }
    void stop(const std::string& binding_id, const std::string& /*shortcut*/) const override {
        recording_.stop(binding_id, rewrite_);
    }

private:
    RecordingPhase& recording_;
    RewriteRequest rewrite_;
};

}  // namespace quenlix
