/*
 * Owns the microphone worker's thread and its command channel, and turns the worker's replies into
 * results. `open` blocks until the stream runs or has failed; `start` and `stop` then send
 * commands that each carry a promise. `close` ends the channel and joins the thread, but keeps the
 * cached configuration for the next `open`.
 */
#include "audio_toolkit/audio/recorder.h"

#include "audio_toolkit/audio/microphone_worker.h"
#include "audio_toolkit/audio/recorder_log.h"
#include "base/executor.h"

namespace quenlix {

AudioRecorder::AudioRecorder(const platform::AudioHost& host, const Clock& clock, VadGate gate,
                             RecorderCallbacks callbacks)
    : host_(host), clock_(clock), gate_(std::move(gate)), callbacks_(std::move(callbacks)) {}

Result<void> AudioRecorder::open(platform::AudioEndpointPtr device) {
    if (has_failed()) {
        kRecorderLog.warn("Capture stream failed; rebuilding microphone stream");
        close();
    }
    // A recorder that is already open keeps its stream, whatever `device` says. Changing the
    // device takes a `close` first.
    if (commands_) return {};

    stream_failed_ = false;
    if (!device) device = host_.default_device(platform::AudioDirection::Input);
    if (!device) return fail("No input device found");

    // The optional tells a worker that ended without reporting from one that reported an error.
    std::promise<std::optional<Result<void>>> started;
    auto report = started.get_future();
    commands_.emplace();
    worker_ = std::jthread([this, device, reply = Reply(std::move(started))]() mutable {
        run_guarded([&] { run_microphone_worker(*device, std::move(reply)); });
        // Dropping the commands that are still queued answers those who wait for them.
        commands_->close();
        while (commands_->try_receive()) {
        }
    });

    Result<void> result = report.get().value_or(fail("Failed to initialize microphone worker: it ended unexpectedly"));
    // Joins the ended thread and drops the channel, so the next `open` does not mistake this for a
    // running recorder.
    if (!result) close();
    return result;
}

void AudioRecorder::run_microphone_worker(const platform::AudioEndpoint& device,
                                          Reply<std::optional<Result<void>>> started) {
    const Result<CaptureStream> capture =
        build_input_stream(device, input_config_cache_, selected_channel_, stream_failed_);
    if (!capture) {
        // The cached configuration may be what failed, so the next attempt searches afresh.
        input_config_cache_.reset();
        kRecorderLog.error("{}", capture.error());
        return started.send(fail_with(capture.error()));
    }
    // `open` may return from here on. Commands sent before the loop below runs wait in the
    // channel.
    started.send(Result<void>());

    RecordingBuilder builder(capture->state->sample_rate(), gate_, callbacks_);
    MicrophoneWorker(*capture->state, builder, stream_failed_, clock_).run(*commands_);
}

// The channel is closed first, since the worker runs until then and the join would not return. It
// is destroyed only after the join, because the thread uses it to the end. Does nothing if not
// open.
void AudioRecorder::close() {
    if (commands_) commands_->close();
    if (worker_.joinable()) worker_.join();
    commands_.reset();
}

// The future yields true once the first samples are in the recording, or false if a stop comes
// before them.
Result<std::future<bool>> AudioRecorder::start(VadMode vad_mode) {
    std::promise<bool> acknowledgement;
    auto first_samples = acknowledgement.get_future();
    RETURN_IF_ERROR(send(StartCommand{Reply(std::move(acknowledgement)), vad_mode}));
    return first_samples;
}

Result<Samples> AudioRecorder::stop() {
    std::promise<std::optional<Samples>> reply;
    auto recording = reply.get_future();
    RETURN_IF_ERROR(send(StopCommand{Reply(std::move(reply))}));
    // Empty when the command was dropped unhandled, as happens to those still queued when the
    // worker ends.
    if (std::optional<Samples> samples = recording.get()) return std::move(*samples);
    return fail("The microphone worker ended without an answer");
}

Result<void> AudioRecorder::send(Cmd command) {
    if (!commands_) return fail("Recorder is not open");
    if (!commands_->send(std::move(command))) return fail("The microphone worker has ended");
    return {};
}

}  // namespace quenlix
