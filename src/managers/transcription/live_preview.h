#pragma once

#include <atomic>
#include <condition_variable>
#include <memory>
#include <mutex>
#include <optional>
#include <span>
#include <string>
#include <thread>
#include <vector>

#include "audio_toolkit/text/language.h"
#include "base/channel.h"
#include "base/guarded.h"
#include "base/result.h"
#include "managers/transcription/preview_brake.h"

namespace quenlix {

class EngineLease;
class EngineSlot;
class Events;
class LoadingGate;
class ModelManager;
class SettingsStore;

/// The raw text of a finished preview, with what its clean-up needs to know.
struct PreviewResult {
    std::string text;
    OutputLanguageEvidence evidence;
    std::vector<std::string> model_languages;
};

/// Streams one recording at a time through the loaded engine, on a worker thread. Whatever stands in the way makes it
/// give up quietly, leaving the recording to a batch transcription. Safe to call from any thread.
class LivePreview {
public:
    LivePreview(EngineSlot& slot, LoadingGate& loading, SettingsStore& settings, ModelManager& models, Events& events,
                const Clock& clock);

    void start();
    void feed(std::span<const float> samples);
    /// The recording has ended: a preview of it would only hold up the final text, so the stream runs no more.
    void stop_previews();

    /// Unless this times out, the engine is back in its slot on return. A time-out aborts the stream, so that the
    /// worker gives the engine back soon after.
    Result<std::optional<PreviewResult>> finish();

    void cancel();

    /// When the worker of a preview that was finished or cancelled still runs, waits at most `limit` for its end,
    /// which gives the engine back, and says whether it came. False at once when no such worker runs.
    bool wait_for_ending_worker(Duration limit);

    bool is_stream_active() const { return stream_active_; }

private:
    /// Closing `blocks` asks the worker to finalize; a stop request, to drop the stream. It closes both when it ends.
    struct Link {
        Channel<std::vector<float>> blocks;
        Channel<PreviewResult> answer;
        PreviewBrake brake;
    };

    struct Worker {
        /// Null once the preview was finished or cancelled.
        std::shared_ptr<Link> link;
        std::jthread thread;
    };

    void run_live_preview(Link& link, const std::stop_token& stop);
    std::optional<PreviewResult> borrow_engine_and_stream(Link& link, const std::stop_token& stop);
    std::optional<PreviewResult> stream(const EngineLease& lease, Link& link, const std::stop_token& stop);

    EngineSlot& slot_;
    LoadingGate& loading_;
    SettingsStore& settings_;
    ModelManager& models_;
    Events& events_;
    const Clock& clock_;

    std::atomic<bool> stream_active_ = false;
    std::atomic<bool> worker_running_ = false;
    Guarded<Worker> worker_;
    /// Told when a worker ends.
    std::mutex worker_end_mutex_;
    std::condition_variable_any worker_ended_;
};

}  // namespace quenlix
