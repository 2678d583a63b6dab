#pragma once

#include "audio_toolkit/audio/samples.h"
#include "base/channel.h"
#include "base/thread_pool.h"
#include "dictation/dictation_services.h"
#include "dictation/progress_display.h"

namespace quenlix {

class TranscriptionCoordinator;
struct HistoryTexts;
struct PostProcessOutcome;

/// How a binding wants its transcript rewritten.
struct RewriteRequest {
    /// In place of the prompt that is selected in the settings.
    std::optional<std::string> prompt_override;
    bool post_process = true;
};

/// A dictation as it was at the moment of its stop.
struct StoppedDictation {
    std::string binding_id;
    RewriteRequest rewrite;
    /// The recording's samples are dropped once the audio manager's count has moved on from this.
    std::uint64_t cancel_generation = 0;
    /// Requested by a cancellation while no recording runs; it also ends a wait for the LLM or for an external
    /// program.
    std::stop_token interruption;
    ProgressDisplay::Turn turn = 0;
    OverlayContent overlay_content = OverlayContent::State;
};

/// Carries a stopped dictation from the microphone into the history and the focused application, in the background.
/// An engine is never aborted: the task looks for a cancellation between its steps.
class TranscriptionTasks {
public:
    /// The coordinator is told as each task ends, by whatever road. Its paste may still be to come.
    TranscriptionTasks(const DictationServices& services, ProgressDisplay& display,
                       TranscriptionCoordinator& coordinator);

    void spawn(StoppedDictation dictation);

private:
    struct PasteRequest {
        StoppedDictation dictation;
        std::string text;
        Instant handed_off;
    };

    void run_transcription_task(const StoppedDictation& dictation);
    std::optional<Samples> take_samples(const StoppedDictation& dictation);
    Result<std::string> transcribe(const Samples& samples);
    std::optional<PostProcessOutcome> rewrite(const StoppedDictation& dictation, const std::string& transcript);
    void add_to_history(const StoppedDictation& dictation, const std::optional<std::string>& file_name,
                        const HistoryTexts& texts, std::string_view what);
    void paste_and_finish(const PasteRequest& request);
    void wait_for_shortcut_release(const std::stop_token& stop);

    /// `moment` ends the log line.
    bool is_cancelled(const StoppedDictation& dictation, std::string_view moment) const;

    const DictationServices& services_;
    ProgressDisplay& display_;
    TranscriptionCoordinator& coordinator_;
    Channel<PasteRequest> pastes_;
    ThreadPool pool_;
    /// One thread, so that the texts arrive in the order in which they were spoken.
    std::jthread paster_;
};

}  // namespace quenlix
