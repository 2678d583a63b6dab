/*
 * Empties the capture ring in small chunks and serves start and stop commands between them.
 * Outside a recording the chunks are discarded; inside one they go to the builder. A stop pauses
 * the capture, drains what remains, hands over the finished samples and resumes. If the pause
 * times out, the samples gathered so far are still delivered, but the stream is marked as failed
 * and the loop ends.
 */
#include "audio_toolkit/audio/microphone_worker.h"

#include <thread>

#include "audio_toolkit/audio/recorder_log.h"

namespace quenlix {
namespace {

// The capture thread may not signal, so the ring is polled, in real time as the device fills it.
constexpr auto kIdlePoll = 10ms;
constexpr auto kPausePoll = 1ms;
constexpr auto kPauseTimeout = 2s;
// At 48000 Hz a chunk is 2400 samples, or 50 ms.
constexpr std::uint32_t kChunksPerSecond = 20;

}  // namespace

MicrophoneWorker::MicrophoneWorker(CaptureState& capture, RecordingBuilder& builder, std::atomic<bool>& stream_failed,
                                   const Clock& clock)
    : capture_(capture), builder_(builder), stream_failed_(stream_failed), clock_(clock) {}

void MicrophoneWorker::run(Channel<Cmd>& commands) {
    while (!stalled_ && !commands.is_finished()) {
        // Counted before looking for a command, so that nothing captured after a start was sent is thrown away.
        const std::size_t readable = capture_.ring().readable();
        // Waits only when the ring is empty; with samples at hand it just looks, so draining is
        // not held up.
        std::optional<Cmd> command = readable > 0
                                         ? commands.try_receive()
                                         : commands.receive_until(system_clock(), system_clock().now() + kIdlePoll);
        if (command) {
            std::visit([this](auto& kind) { handle(kind); }, *command);
            // `readable` is out of date once a command has been handled, so it is counted again.
            continue;
        }
        drain_chunk(readable);
        account_for_drops();
        // Logged once per worker. The loop goes on, so that a stop can still collect the recording
        // under way.
        if (stream_failed_ && !std::exchange(has_reported_failure_, true)) {
            kRecorderLog.error("Microphone backend reported a stream error; it will be rebuilt");
        }
    }
}

void MicrophoneWorker::handle(StartCommand& command) {
    kRecorderLog.debug("Cmd::Start processed {} after send; capture begins with {} samples",
                       command.since_sent.elapsed(),
                       capture_.ring().readable() > 0 ? "the in-flight" : "the next available");
    // Drops from before the start are discarded, so they do not count against this recording.
    capture_.take_dropped_samples();
    dropped_total_ = 0;
    since_recording_start_ = {};
    start_acknowledgement_ = std::move(command.reply);
    builder_.start(command.vad_mode);
    recording_ = true;
}

void MicrophoneWorker::handle(StopCommand& command) {
    // A stop without a start still records what the ring holds: the builder is started here, and
    // the flag lets `process_block` pass the samples on.
    if (!std::exchange(recording_, true)) builder_.start(VadMode::Off);
    account_for_drops();
    // Answered before the drain: a start that has seen no samples by now gets false, even if some
    // turn up while pausing.
    start_acknowledgement_.send(false);

    stalled_ = !pause_capture();
    if (stalled_) {
        kRecorderLog.warn("Timed out waiting for the microphone callback to pause");
        stream_failed_ = true;
    }
    // This comes to an end because a paused callback writes nothing. After a timeout the request
    // stays raised, which allows one more buffer at most.
    while (drain_chunk() > 0) {
    }
    // Counts drops that happened during the pause. It must come before `recording_` is cleared, or
    // they would be ignored.
    account_for_drops();

    Samples samples = builder_.finish();
    if (dropped_total_ > 0) {
        kRecorderLog.warn("Active recording completed after dropping {} microphone samples",
                          std::exchange(dropped_total_, 0));
    }
    if (!stalled_) capture_.resume();
    recording_ = false;
    command.reply.send(std::move(samples));
}

/// Waits for the buffer that the device is filling, which holds the end of the last word.
bool MicrophoneWorker::pause_capture() {
    const Instant deadline = clock_.now() + kPauseTimeout;
    capture_.request_pause();
    while (!capture_.is_paused()) {
        if (clock_.now() >= deadline) return false;
        // Reading while waiting keeps room in the ring for the last buffer. It sleeps only when
        // nothing was read.
        if (drain_chunk() == 0) std::this_thread::sleep_for(kPausePoll);
    }
    return true;
}

/// Takes a little at a time, so that commands are answered in between.
std::size_t MicrophoneWorker::drain_chunk(std::size_t limit) {
    // At least one sample, because a chunk of zero would look like an empty ring to the loops that
    // drain it.
    const std::size_t chunk = std::max(capture_.sample_rate() / kChunksPerSecond, 1U);
    return capture_.ring().read(std::min(chunk, limit), [this](std::span<const float> block) { process_block(block); });
}

void MicrophoneWorker::process_block(std::span<const float> block) {
    const double milliseconds = static_cast<double>(block.size()) * 1000 / capture_.sample_rate();
    if (!std::exchange(has_seen_samples_, true)) {
        kRecorderLog.debug("first audio samples arrived {} after stream start ({:.1f}ms drained)",
                           since_stream_start_.elapsed(), milliseconds);
    }
    if (!recording_) return;

    builder_.process_captured_samples(block);
    if (start_acknowledgement_.is_pending()) {
        kRecorderLog.debug("first captured samples ({:.1f}ms) processed {} after Cmd::Start", milliseconds,
                           since_recording_start_.elapsed());
        start_acknowledgement_.send(true);
    }
}

void MicrophoneWorker::account_for_drops() {
    // Taken even when idle, which resets the counter. During a recording only the first loss is
    // logged here; the stop reports the total.
    const std::uint64_t dropped = capture_.take_dropped_samples();
    if (!recording_ || dropped == 0) return;
    if (dropped_total_ == 0) {
        kRecorderLog.warn("Microphone capture ring dropped {} samples; continuing the active recording", dropped);
    }
    dropped_total_ += dropped;
}

}  // namespace quenlix
