#pragma once

#include <functional>
#include <thread>

#include "base/channel.h"
#include "dictation/activation.h"

namespace quenlix {

/// The one thread on which dictations are started and stopped. Its methods only queue a message, from any thread,
/// and messages are handled in order.
class TranscriptionCoordinator {
public:
    TranscriptionCoordinator(RecordingControl& control, const Clock& clock);

    /// The input is timed now, so a slow start does not make the hold that follows it look longer.
    void send_input(BindingInput input);
    void send_cancel();
    void send_processing_finished();

    /// Waits for the thread to end. Later messages are dropped.
    void shut_down();

private:
    using Message = std::function<void(Activation&)>;

    void send(Message message);
    void run_loop(Activation activation, const std::stop_token& stop);

    const Clock& clock_;
    Channel<Message> messages_;
    std::jthread thread_;
};

}  // namespace quenlix
