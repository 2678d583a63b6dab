#pragma once

#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <thread>

#include "base/clock.h"
#include "base/guarded.h"
#include "base/result.h"
#include "managers/transcription/loading_gate.h"

namespace quenlix {

class EngineLease;
class EngineSlot;
class Events;
class LivePreview;
struct ModelInfo;
class ModelManager;
class SettingsStore;

/// Owns the one loaded speech engine: loads it, transcribes with it, lends it to the live preview and frees it when it
/// is no longer wanted. Samples are 16 kHz mono. Safe to call from any thread; events are emitted with no lock held.
class TranscriptionManager {
public:
    /// `is_recording` is asked on the idle watcher's thread: a running recording keeps the model loaded.
    TranscriptionManager(SettingsStore& settings, ModelManager& models, Events& events, const Clock& clock,
                         std::function<bool()> is_recording);
    ~TranscriptionManager();

    /// Also true while the live preview has the engine.
    bool is_model_loaded() const;
    std::optional<std::string> current_model_id() const;

    /// The native library's name for the backend that the loaded model runs on, or "onnx".
    std::optional<std::string> bound_backend() const;

    /// Loads the selected model in the background, unless one is loaded or loading. Returns at once.
    void initiate_model_load();

    /// Makes the next `initiate_model_load` load even though a model is loaded.
    void request_reload() { pending_reload_ = true; }

    /// For those who call `load_model` themselves. Null while another load runs.
    [[nodiscard]] LoadingGuard try_start_loading();

    /// Replaces the loaded model, blocking meanwhile. The index names a compute device of the native library.
    Result<void> load_model(const std::string& model_id, std::optional<std::uint64_t> device_index = std::nullopt);

    /// An engine that is in use is freed when that use ends.
    void unload_model();

    /// Unloads if the user chose to unload after each use. The reason is for the log.
    void maybe_unload_immediately(std::string_view reason);

    /// The cleaned text of a recording. Blocks, first for a running load, or for a preview that has ended but still
    /// holds the engine; it never starts a load.
    Result<std::string> transcribe(std::span<const float> samples);

    /// Starts the live preview, which gives up quietly if the model turns out not to stream.
    void start_stream();

    /// Copies the block and returns at once. Does nothing without a preview.
    void feed_live_preview(std::span<const float> samples);

    /// At the recording's end, before the samples that it still takes are fed and the preview is finished.
    void stop_live_previews();

    /// Waits for the preview's cleaned text. None means that the recording has to be transcribed after all.
    Result<std::optional<std::string>> finish_live_preview();

    void cancel_live_preview();

    /// Whether a preview's stream has begun and not yet ended.
    bool live_stream_active() const;

private:
    void model_load_thread(LoadingGuard guard);
    std::unique_ptr<EngineLease> lend_engine();
    Result<void> replace_engine(const ModelInfo& model, std::optional<std::uint64_t> device_index);
    void watch_for_idleness(const std::stop_token& stop);
    void unload_if_idle();

    SettingsStore& settings_;
    ModelManager& models_;
    Events& events_;
    const Clock& clock_;
    const std::function<bool()> is_recording_;

    std::atomic<bool> pending_reload_ = false;
    LoadingGate loading_;
    const std::unique_ptr<EngineSlot> slot_;
    const std::unique_ptr<LivePreview> preview_;
    Guarded<std::jthread> loader_;
    std::jthread idle_watcher_;
};

}  // namespace quenlix
