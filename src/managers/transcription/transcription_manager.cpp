/*
 * Runs the life of one speech engine in a slot: loads fill it, transcriptions and the live preview
 * borrow from it, and unloads empty it. The loading gate keeps background loads from overlapping
 * and makes a transcription wait for a running load before it borrows. A transcription ends its
 * lease before the text is cleaned up and before any immediate unload. A watcher thread checks
 * every few seconds whether the engine has been idle beyond the user's limit. Progress is told to
 * listeners through model-state events.
 */
#include "managers/transcription/transcription_manager.h"

#include "audio_toolkit/text/clean_up.h"
#include "base/executor.h"
#include "base/panic.h"
#include "managers/model/model_manager.h"
#include "managers/transcription/accelerators.h"
#include "managers/transcription/engine_slot.h"
#include "managers/transcription/live_preview.h"
#include "managers/transcription/loaded_engine.h"
#include "managers/transcription/output_language.h"
#include "managers/transcription/transcription_events.h"
#include "managers/transcription/transcription_log.h"
#include "settings/settings_store.h"

namespace quenlix {
namespace {

using transcription::kLog;
using transcription::whole_milliseconds;

// The limit is checked only at each tick, so a 15 s limit frees the model after roughly 15 to 25 s
// of idleness.
constexpr Duration kIdleWatcherTick = 10s;
/// A preview that no one waits for is aborted, and gives the engine back within moments; this bounds the wait for one
/// that does not.
constexpr Duration kEndingPreviewWait = 10s;

std::optional<std::chrono::seconds> idle_limit(ModelUnloadTimeout timeout) {
    switch (timeout) {
        using enum ModelUnloadTimeout;
        case Sec15: return 15s;
        case Min2: return 2min;
        case Min5: return 5min;
        case Min10: return 10min;
        case Min15: return 15min;
        case Hour1: return 1h;
        // Neither value sets a limit for the idle watcher; Immediately is served by
        // maybe_unload_immediately after each use.
        case Never:
        case Immediately: break;
    }
    return std::nullopt;
}

/// Ends the lease, whatever comes of the run.
Result<EngineOutput> run_engine(std::unique_ptr<EngineLease> lease, const EngineInput& input) try {
    return lease->engine().transcribe(input);
} catch (...) {
    // Parameters outlive the body of a function try block, so the lease is still held here and can
    // discard the engine.
    const std::string message = panic_message();
    lease->discard_after_panic(message);
    return fail("Transcription engine panicked: {}. The model has been unloaded and will reload on next attempt.",
                message);
}

std::string clean_up(EngineOutput output, const AppSettings& settings, const std::optional<ModelInfo>& model) {
    // The engine's own language list wins, even an empty one; the model's list is the fallback,
    // and without either the list is empty.
    const auto languages =
        output.model_languages.value_or(model ? model->supported_languages : std::vector<std::string>());
    const auto evidence = upgrade_evidence_with_detected_language(
        output_language_evidence(settings.selected_language, output.language, languages, output.translated),
        output.detected_language);
    kLog.debug("Output language evidence: {}", evidence.debug_text());
    return apply_text_post_processing(std::move(output.text), settings, output.custom_words_in_prompt, evidence,
                                      languages);
}

}  // namespace

// Members are built in the order of their declaration. The watcher's thread starts within its
// initializer and uses the slot, the settings and the clock, so idle_watcher_ has to stay declared
// after them. The preview likewise takes references to the slot and the gate, which must exist
// before it.
TranscriptionManager::TranscriptionManager(SettingsStore& settings, ModelManager& models, Events& events,
                                           const Clock& clock, std::function<bool()> is_recording)
    : settings_(settings),
      models_(models),
      events_(events),
      clock_(clock),
      is_recording_(std::move(is_recording)),
      slot_(std::make_unique<EngineSlot>(events, clock)),
      preview_(std::make_unique<LivePreview>(*slot_, loading_, settings, models, events, clock)),
      idle_watcher_([this](std::stop_token stop) { watch_for_idleness(stop); }) {}

// The stop request has to come before the join, which would otherwise wait on a loop that never
// ends. Afterwards loader_ is destroyed ahead of the preview, the slot and the gate, so a load
// still running is joined while what it uses exists.
TranscriptionManager::~TranscriptionManager() {
    idle_watcher_.request_stop();
    idle_watcher_.join();
    kLog.debug("Idle watcher thread joined successfully");
}

bool TranscriptionManager::is_model_loaded() const {
    return slot_->is_model_loaded();
}

std::optional<std::string> TranscriptionManager::current_model_id() const {
    return slot_->model_id();
}

std::optional<std::string> TranscriptionManager::bound_backend() const {
    return slot_->bound_backend();
}

// The exchange stands first in the condition, so a reload request is used up even when no model is
// loaded and the load would happen anyway. Without that, the same request would cause a second
// load later.
void TranscriptionManager::initiate_model_load() {
    // The request is cleared before the settings are read, so that one made during this load survives it.
    LoadingGuard guard = loading_.try_close([this] { return pending_reload_.exchange(false) || !is_model_loaded(); });
    if (!guard) return;
    // Assigning over a jthread joins the thread it held. That one has already given up its guard,
    // or this call would not have obtained one, so the wait is short.
    const auto loader = loader_.lock();
    *loader = std::jthread(&TranscriptionManager::model_load_thread, this, std::move(guard));
}

// The unnamed guard lives until the thread function returns, which keeps the gate closed for the
// whole load, failed or not.
void TranscriptionManager::model_load_thread(LoadingGuard) {
    run_guarded([this] {
        const auto loaded = load_model(settings_.get_settings().selected_model);
        if (!loaded) kLog.error("Failed to load model: {}", loaded.error());
    });
}

LoadingGuard TranscriptionManager::try_start_loading() {
    return loading_.try_close([] { return true; });
}

// The caller is expected to hold a loading guard, since nothing here closes the gate. An unknown
// id also yields "loading_started" and then "loading_failed", so listeners that show progress see
// it end.
Result<void> TranscriptionManager::load_model(const std::string& model_id, std::optional<std::uint64_t> device_index) {
    apply_accelerator_settings(settings_.get_settings());
    const Instant start = clock_.now();
    kLog.debug("Starting to load model: {}", model_id);
    emit_model_state_changed(events_, {.event_type = "loading_started", .model_id = model_id});

    const auto model = models_.get_model_info(model_id);
    const Result<void> loaded = model ? replace_engine(*model, device_index) : model_not_found_error(model_id);
    ModelStateEvent event{.event_type = loaded ? "loading_completed" : "loading_failed", .model_id = model_id};
    if (model) event.model_name = model->name;
    if (!loaded) event.error = loaded.error();
    emit_model_state_changed(events_, event);

    if (loaded) {
        kLog.debug("Successfully loaded transcription model: {} (took {}ms)", model_id,
                   whole_milliseconds(clock_.now() - start));
    }
    return loaded;
}

Result<void> TranscriptionManager::replace_engine(const ModelInfo& model,
                                                  std::optional<std::uint64_t> device_index) try {
    // This check and the path lookup come before the slot is cleared, so failing either keeps the
    // present model.
    if (!model.is_downloaded) return fail("Model not downloaded");
    ASSIGN_OR_RETURN(const fs::path path, models_.get_model_path(model.id));
    // Two models may not fit in memory together.
    slot_->clear();
    // The slot is already empty here: if this load fails or throws, no model is left loaded.
    ASSIGN_OR_RETURN(auto engine, LoadedEngine::load(model, path, settings_.get_settings(), device_index, models_));
    slot_->store(std::move(engine), model.id);
    return {};
} catch (...) {
    return fail("Engine panicked: {}", panic_message());
}

void TranscriptionManager::unload_model() {
    const Instant start = clock_.now();
    kLog.debug("Starting to unload model");
    slot_->clear();
    emit_model_state_changed(events_, {.event_type = "unloaded"});
    kLog.debug("Model unloaded manually (took {}ms)", whole_milliseconds(clock_.now() - start));
}

void TranscriptionManager::maybe_unload_immediately(std::string_view reason) {
    // The second test avoids an "unloaded" event when there was nothing to unload.
    if (settings_.get_settings().model_unload_timeout != ModelUnloadTimeout::Immediately || !is_model_loaded()) return;
    kLog.info("Immediately unloading model after {}", reason);
    unload_model();
}

void TranscriptionManager::watch_for_idleness(const std::stop_token& stop) {
    kLog.debug("Idle watcher thread started");
    while (clock_.sleep_for(kIdleWatcherTick, stop)) run_guarded([this] { unload_if_idle(); });
    kLog.debug("Idle watcher thread shutting down gracefully");
}

void TranscriptionManager::unload_if_idle() {
    // Restarts the idle time at each tick of a recording, so the full limit counts from about its
    // end and not from the last transcription.
    if (is_recording_()) return slot_->touch_activity();
    const auto limit = idle_limit(settings_.get_settings().model_unload_timeout);
    const Duration idle = slot_->idle_time();
    // Idleness equal to the limit is not enough; it has to exceed it.
    if (!limit || idle <= *limit || !is_model_loaded()) return;

    kLog.info("Model idle for {}s (limit: {}s), unloading", idle / 1s, limit->count());
    const Instant start = clock_.now();
    unload_model();
    kLog.info("Model unloaded due to inactivity (took {}ms)", whole_milliseconds(clock_.now() - start));
}

Result<std::string> TranscriptionManager::transcribe(std::span<const float> samples) {
    slot_->touch_activity();
    const Instant start = clock_.now();
    kLog.debug("Audio vector length: {}", samples.size());
    if (samples.empty()) {
        kLog.debug("Empty audio vector");
        maybe_unload_immediately("empty audio");
        return std::string();
    }

    // The first attempt waits only for a running load. If it fails, a preview that is just ending
    // may still hold the engine, so a second attempt follows once its worker is done.
    auto lease = lend_engine();
    if (!lease && preview_->wait_for_ending_worker(kEndingPreviewWait)) lease = lend_engine();
    // Tells an engine in use apart from an absent one, because only the first can be helped by
    // trying again.
    if (!lease && slot_->is_lent()) {
        return fail("Model is loaded but in use by another transcription. Please try again when it has finished.");
    }
    if (!lease) return fail("Model is not loaded for transcription.");

    // One copy of the settings serves both the engine and the clean-up, so a change during the run
    // cannot mix two configurations.
    const AppSettings settings = settings_.get_settings();
    const auto model = models_.get_model_info(lease->model_id());
    const EngineInput input{samples, settings, resolve_language_for_model(settings.selected_language, model)};
    if (input.language != settings.selected_language) {
        kLog.debug("Language intent '{}' resolved to '{}' for model '{}'", settings.selected_language, input.language,
                   lease->model_id());
    }
    // Ends the lease, on failure too. Whatever needs the lease, such as its model id, has to be
    // read before this move.
    ASSIGN_OR_RETURN(EngineOutput output, run_engine(std::move(lease), input));
    std::string text = clean_up(std::move(output), settings, model);

    // The clock started on entry, so waiting for the engine and cleaning the text count as work:
    // 160,000 samples are 10 s, and 2 s in all gives 5.00x.
    const transcription::Speed speed(samples.size(), clock_.now() - start);
    kLog.info("Transcription completed in {:.2f}s for {:.2f}s of audio ({:.2f}x real-time){}", speed.work_seconds,
              speed.audio_seconds, speed.real_time_factor, settings.translate_to_english ? " (translated)" : "");
    kLog.info("{}", text.empty() ? "Transcription result is empty" : "Transcription result: [REDACTED]");
    maybe_unload_immediately("transcription");
    return text;
}

std::unique_ptr<EngineLease> TranscriptionManager::lend_engine() {
    // Kept in a named variable so that it lasts until the engine has been lent; as a temporary it
    // would end before that.
    const auto no_load = loading_.wait_until_open();
    return slot_->lend(Borrower::Transcription);
}

void TranscriptionManager::start_stream() {
    preview_->start();
}

void TranscriptionManager::feed_live_preview(std::span<const float> samples) {
    preview_->feed(samples);
}

void TranscriptionManager::stop_live_previews() {
    preview_->stop_previews();
}

Result<std::optional<std::string>> TranscriptionManager::finish_live_preview() {
    ASSIGN_OR_RETURN(auto result, preview_->finish());
    // Returns without unloading, because the recording still has to go through transcribe, which
    // never loads a model itself.
    if (!result) return std::nullopt;
    // A stream gets no initial prompt, so the custom words are left to the clean-up.
    std::string text = apply_text_post_processing(std::move(result->text), settings_.get_settings(), false,
                                                  result->evidence, result->model_languages);
    maybe_unload_immediately("streaming transcription");
    return text;
}

void TranscriptionManager::cancel_live_preview() {
    preview_->cancel();
}

bool TranscriptionManager::live_stream_active() const {
    return preview_->is_stream_active();
}

}  // namespace quenlix
