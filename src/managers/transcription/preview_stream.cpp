/*
 * Passes audio blocks to the native stream and emits the text whenever an update reports a change
 * in either part. Each feed leaves its mark on shared state: the totals and the last good update
 * supply the figures for the log, and a failed feed sets a flag that makes finalize refuse. The
 * caller then has to transcribe the whole recording instead.
 */
#include "managers/transcription/preview_stream.h"

#include "base/text.h"
#include "managers/transcription/transcription_log.h"

namespace quenlix {
namespace {

using transcription::kLog;
using transcription::Speed;

constexpr Duration kPerformanceLineInterval = 5s;

}  // namespace

PreviewStream::PreviewStream(vocalith_binding::NativeStream stream, PreviewScript script, Events& events,
                             const Clock& clock)
    : stream_(std::move(stream)),
      script_(std::move(script)),
      events_(events),
      clock_(clock),
      last_performance_line_(clock.now()) {}

void PreviewStream::feed(std::span<const float> samples) {
    // The recording's stop feeds nothing, which is no block of the recording.
    if (!samples.empty()) ++blocks_fed_;
    // Counted before the outcome is known, so the streamed audio in the log includes blocks whose
    // feed failed.
    samples_fed_ += samples.size();
    const Instant start = clock_.now();
    const auto update = stream_.feed(samples);
    // Only the native call is timed. Script conversion and event sending stay out of the model's
    // speed.
    compute_time_ += clock_.now() - start;
    if (!update) {
        // An aborted stream was cancelled, or its text is no longer wanted.
        if (update.error().kind != vocalith_binding::BindingError::Kind::Aborted) {
            kLog.warn("stream feed failed: {}", update.error());
        }
        // Nothing resets this: a single failed block, aborted or not, settles that finalize
        // returns false without asking the stream.
        has_lost_audio_ = true;
        return;
    }
    last_update_ = *update;
    // An update that changes neither part emits nothing, so the emitted count can stay below the
    // number of blocks fed.
    if (update->committed_changed || update->tentative_changed) show_text();
    log_performance_now_and_then();
}

bool PreviewStream::finalize() {
    // A text with a gap in it is good enough to watch, but not to paste.
    if (has_lost_audio_) {
        kLog.warn("Live preview missed some audio; falling back to batch transcription");
        return false;
    }
    const Instant start = clock_.now();
    const auto update = stream_.finalize();
    compute_time_ += clock_.now() - start;
    if (update) {
        last_update_ = *update;
    } else if (update.error().kind == vocalith_binding::BindingError::Kind::Aborted) {
        kLog.info("Live preview stopped before its final text, which came too late");
    } else {
        kLog.error("stream finalize failed: {}; falling back to batch transcription", update.error());
    }
    // Logged after a failed finalize too; last_update_ then still holds the figures of the last
    // feed that succeeded.
    log_live_preview_timing();
    return update.has_value();
}

void PreviewStream::show_text() {
    auto text = stream_.text();
    ++updates_emitted_;
    emit_stream_text(events_, script_.convert({std::move(text.committed), std::move(text.tentative)}));
}

void PreviewStream::log_performance_now_and_then() {
    // The interval is tested only after a successful feed, so no line appears while no audio
    // arrives, and the first comes at least five seconds after construction.
    if (clock_.now() - last_performance_line_ < kPerformanceLineInterval) return;
    last_performance_line_ = clock_.now();
    // For example, 80,000 samples are 5 s of audio; with 2 s of compute time the line shows 2.50x.
    const Speed speed(samples_fed_, compute_time_);
    kLog.debug("Live preview perf: {:.2f}s streamed audio, {:.2f}s model compute ({:.2f}x real-time), {}",
               speed.audio_seconds, speed.work_seconds, speed.real_time_factor, progress_text());
}

void PreviewStream::log_live_preview_timing() const {
    const Speed speed(samples_fed_, compute_time_);
    kLog.info(
        "Live preview finalized in {:.2f}s model compute for {:.2f}s streamed audio ({:.2f}x real-time): {}, {} chars",
        speed.work_seconds, speed.audio_seconds, speed.real_time_factor, progress_text(),
        to_utf32(stream_.text().full).size());
}

std::string PreviewStream::progress_text() const {
    return fmt::format(
        "input_received={:.2f}s, committed_audio={:.2f}s, buffered={}ms, revision={}, {} frames fed, {} updates "
        "emitted",
        last_update_.input_received_ms / 1000.0, last_update_.committed_audio_ms / 1000.0, last_update_.buffered_ms,
        last_update_.revision, blocks_fed_, updates_emitted_);
}

}  // namespace quenlix
