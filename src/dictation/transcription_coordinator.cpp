/*
 * Runs a message loop on one thread that owns the `Activation`, which other threads reach only
 * through queued closures. The loop applies each message, or judges a pending release once its
 * deadline passes, then publishes the held shortcut through an atomic.
 */
#include "dictation/transcription_coordinator.h"

#include "dictation/dictation_log.h"

namespace quenlix {
namespace {

constexpr const Logger& kLog = kCoordinatorLog;

}  // namespace

// `thread_` is declared last, so the channel and the atomic exist before the loop uses them.
TranscriptionCoordinator::TranscriptionCoordinator(RecordingControl& control, const Clock& clock)
    : clock_(clock), thread_([this, &control](const std::stop_token& stop) { run_loop(Activation(control), stop); }) {}

void TranscriptionCoordinator::send_input(BindingInput input) {
    send([input = std::move(input), at = clock_.now()](Activation& activation) { activation.on_input(input, at); });
}

void TranscriptionCoordinator::send_cancel() {
    send(&Activation::on_cancel);
}

void TranscriptionCoordinator::send_processing_finished() {
    send(&Activation::on_processing_finished);
}

void TranscriptionCoordinator::shut_down() {
    // Assigning an empty `std::jthread` requests a stop and joins the old thread, so the loop's
    // own thread must not call this.
    thread_ = {};
}

void TranscriptionCoordinator::send(Message message) {
    if (!messages_.send(std::move(message))) kLog.warn("Transcription coordinator channel closed");
}

void TranscriptionCoordinator::run_loop(Activation activation, const std::stop_token& stop) {
    try {
        while (!stop.stop_requested()) {
            const auto deadline = activation.release_deadline();
            if (const auto message =
                    deadline ? messages_.receive_until(clock_, *deadline, stop) : messages_.receive(stop)) {
                (*message)(activation);
            } else if (!stop.stop_requested()) {
                activation.judge_pending_release();
            }
            held_shortcut_ = activation.held_shortcut();
        }
        kLog.debug("Transcription coordinator exited");
    } catch (const std::exception& error) {
        kLog.error("Transcription coordinator panicked: {}", error.what());
    }
    // Reached after an exception too, so later sends are refused and logged instead of piling up
    // unread.
    messages_.close();
}

}  // namespace quenlix
