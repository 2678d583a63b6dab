#pragma once

#include <atomic>
#include <functional>
#include <thread>

#include "base/channel.h"
#include "dictation/activation.h"

namespace quenlix {

/// The one thread on which dictations are started and stopped. Safe to call from any thread:
/// sending only queues a message, and messages are handled in order.
class TranscriptionCoordinator {
public:
    TranscriptionCoordinator(RecordingControl& control, const Clock& clock);

    /// The input is timed now, so a slow start does not make the hold that follows it look longer.
    void send_input(BindingInput input);
    void send_cancel();
    void send_processing_finished();

    /// As of the last message handled; see `Activation`.
    HeldShortcut held_shortcut() const { return held_shortcut_; }

    /// Waits for the thread to end. Later messages are dropped.
    void shut_down();

private:
    using Message = std::function<void(Activation&)>;

    void send(Message message);
    void run_loop(Activation activation, const std::stop_token& stop);

    const Clock& clock_;
    Channel<Message> messages_;
    std::atomic<HeldShortcut> held_shortcut_ = HeldShortcut::None;
    std::jthread thread_;
};

}  // namespace quenlix
