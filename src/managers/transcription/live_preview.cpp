/*
 * Transcribes a recording on a worker thread while it is still being made, and hands the finished
 * text to whoever ends it. start() creates a link of two channels and a brake, feed() sends audio
 * into it, and finish() or cancel() takes the link away, so later samples are dropped. The worker
 * waits for the loading gate, borrows the engine, streams blocks until they are closed, then
 * finalizes and answers. An answer channel that closes empty means that the preview gave up.
 */
#include "managers/transcription/live_preview.h"

#include <fmt/ranges.h>

#include "base/executor.h"
#include "base/panic.h"
#include "base/scope_exit.h"
#include "managers/model/model_manager.h"
#include "managers/transcription/engine_slot.h"
#include "managers/transcription/loaded_engine.h"
#include "managers/transcription/loading_gate.h"
#include "managers/transcription/native_engine.h"
#include "managers/transcription/output_language.h"
#include "managers/transcription/preview_stream.h"
#include "managers/transcription/transcription_log.h"
#include "settings/settings_store.h"

namespace quenlix {
namespace {

using namespace vocalith_binding;
using transcription::kLog;

// Counted from the moment finish() closes the blocks, so it covers the audio that the worker has
// yet to go through as well as the final pass.
constexpr std::chrono::seconds kFinalizeTimeout = 30s;

}  // namespace

LivePreview::LivePreview(EngineSlot& slot, LoadingGate& loading, SettingsStore& settings, ModelManager& models,
                         Events& events, const Clock& clock)
    : slot_(slot), loading_(loading), settings_(settings), models_(models), events_(events), clock_(clock) {}

void LivePreview::start() {
    const auto worker = worker_.lock();
    // The flag falls when the worker ends, not when its preview is finished, so a start soon after
    // a timed-out finish() is refused while the old worker still runs.
    if (worker_running_.exchange(true)) return kLog.warn("start_stream called while a stream worker is already active");
    worker->link = std::make_shared<Link>();
    // The lambda holds its own share of the link, so the channels and the brake outlive a finish()
    // or cancel() that drops the other share. Assigning over an older jthread joins it, which is
    // short: its worker has already cleared worker_running_ and has only its answer left to send.
    worker->thread = std::jthread([this, link = worker->link](std::stop_token stop) { run_live_preview(*link, stop); });
}

void LivePreview::feed(std::span<const float> samples) {
    // The link is copied and the lock released before the send, so sending does not hold up other
    // callers.
    if (const auto link = worker_.lock()->link) link->blocks.send({samples.begin(), samples.end()});
}

void LivePreview::stop_previews() {
    const auto link = worker_.lock()->link;
    if (!link) return;
    link->brake.apply();
    // A feed of nothing has the stream give back its previews' memory while the recorder takes the last samples,
    // rather than after the final pass, which the user waits for.
    link->blocks.send({});
}

Result<std::optional<PreviewResult>> LivePreview::finish() {
    // Whoever takes the link gets the answer. A second finish(), or one after cancel(), finds null
    // and returns nullopt.
    const auto link = std::exchange(worker_.lock()->link, nullptr);
    if (!link) return std::nullopt;
    // Braked while the stream is still attached: once the blocks close, the worker may finalize and let it go.
    link->brake.apply();
    link->blocks.close();
    auto result = link->answer.receive_until(clock_, clock_.now() + kFinalizeTimeout);
    // Nothing received can mean two things: the channel closed without an answer, which is a
    // worker that gave up and no error, or the time ran out.
    if (result || link->answer.is_finished()) return result;
    // Nobody waits for the text any more, and the next dictation wants the engine.
    link->brake.abort();
    {
        const auto worker = worker_.lock();
        // A worker with a link of its own would be a newer one.
        if (!worker->link) worker->thread.request_stop();
    }
    stream_active_ = false;
    return fail("Timed out waiting {}s for live transcription to finalize", kFinalizeTimeout.count());
}

void LivePreview::cancel() {
    const auto worker = worker_.lock();
    if (const auto link = std::exchange(worker->link, nullptr)) {
        // A pass in flight would keep the engine from the next dictation.
        link->brake.abort();
        // The abort ends a pass inside the engine, while the stop request reaches a worker that
        // still waits at the loading gate or for a block.
        worker->thread.request_stop();
    }
    stream_active_ = false;
}

bool LivePreview::wait_for_ending_worker(Duration limit) {
    // A link still in place belongs to a preview in use, whose worker is not about to end.
    if (!worker_running_ || worker_.lock()->link) return false;
    std::unique_lock lock(worker_end_mutex_);
    return clock_.wait_until(worker_ended_, lock, clock_.now() + limit, {}, [this] { return !worker_running_; });
}

void LivePreview::run_live_preview(Link& link, const std::stop_token& stop) {
    std::optional<PreviewResult> result;
    run_guarded([&] { result = borrow_engine_and_stream(link, stop); });
    link.blocks.close();
    // Before the answer, so that whoever gets it can start the next preview.
    stream_active_ = false;
    {
        // Changed under the mutex that the waiter holds while it checks the flag, so the
        // notification cannot fall between its check and its sleep.
        const std::lock_guard lock(worker_end_mutex_);
        worker_running_ = false;
    }
    worker_ended_.notify_all();
    if (result) link.answer.send(std::move(*result));
    link.answer.close();
}

std::optional<PreviewResult> LivePreview::borrow_engine_and_stream(Link& link, const std::stop_token& stop) {
    // The returned lock is kept until the engine is lent, so no load can start in between. It is
    // released before streaming, or it would keep loads out for the whole recording.
    auto no_load = loading_.wait_until_open(stop);
    // A stop request also ends the wait, perhaps with a load still running, so this check comes
    // before the engine is borrowed.
    if (stop.stop_requested()) return std::nullopt;
    const auto lease = slot_.lend(Borrower::LivePreview);
    no_load.unlock();
    if (!lease) {
        kLog.info(
            "Live preview: model '{}' was unloaded before streaming could begin; falling back to batch transcription",
            slot_.model_id().value_or(""));
        return std::nullopt;
    }
    try {
        return stream(*lease, link, stop);
    } catch (...) {
        lease->discard_after_panic(panic_message());
        return std::nullopt;
    }
}

std::optional<PreviewResult> LivePreview::stream(const EngineLease& lease, Link& link, const std::stop_token& stop) {
    const std::string& model_id = lease.model_id();
    NativeSession* const session = lease.engine().native_session();
    if (!session) {
        kLog.info(
            "Live preview: model '{}' is not a vocalith-binding model; streaming is unavailable, using batch "
            "transcription",
            model_id);
        return std::nullopt;
    }
    const NativeModel& model = session->model();
    const NativeCapabilities capabilities = model.capabilities();
    kLog.info(
        "Live preview: model '{}' arch='{}' variant='{}' supports_streaming={} supports_translate={} languages={}",
        model_id, model.architecture().value_or(""), model.variant().value_or(""), capabilities.supports_streaming,
        capabilities.supports_translate, capabilities.languages);
    if (!capabilities.supports_streaming) return std::nullopt;

    const AppSettings settings = settings_.get_settings();
    const auto language = resolve_language_for_model(settings.selected_language, models_.get_model_info(model_id));
    const RunParams params = build_native_run_options(settings.translate_to_english, language, capabilities);
    // Built from params.language, not from the resolved language, because the run options leave
    // out a language that the model does not list.
    const auto evidence = output_language_evidence(settings.selected_language, params.language, capabilities.languages,
                                                   params.task == Task::Translate);
    auto begun = NativeStream::begin(*session, params);
    if (!begun) {
        kLog.error("Failed to begin stream: {}", begun.error());
        return std::nullopt;
    }
    PreviewStream preview(std::move(*begun), {settings.chinese_script, evidence, capabilities.languages}, events_,
                          clock_);
    link.brake.attach(preview.native_stream());
    // Declared after the preview and so run before its destructor: the brake forgets the stream
    // while it still exists, and another thread cannot reach a destroyed one.
    const ScopeExit detach([&] { link.brake.detach(); });
    stream_active_ = true;
    slot_.touch_activity();
    kLog.info("Live streaming transcription started (model '{}', backend '{}')", model_id, model.backend());

    while (const auto block = link.blocks.receive(stop)) {
        // A stop can arrive with a block already in hand. That block is dropped, as nobody will
        // read the text.
        if (stop.stop_requested()) break;
        slot_.touch_activity();
        preview.feed(*block);
    }
    // The stop is tested first, so that a cancelled preview does not spend time on a final pass.
    if (stop.stop_requested() || !preview.finalize()) return std::nullopt;

    RunResult result = session->read_result();
    return PreviewResult{std::move(result.full_text),
                         upgrade_evidence_with_detected_language(evidence, result.detected_language),
                         capabilities.languages};
}

}  // namespace quenlix
