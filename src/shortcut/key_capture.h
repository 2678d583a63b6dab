#pragma once

#include <memory>
#include <thread>

#include "lumbo_keys/listener.h"
#include "shell/events.h"

namespace quenlix {

/// While it lives, tells the pages of every key by "quen-keys-event", so that the user can record a shortcut.
class KeyCapture {
public:
    KeyCapture(std::unique_ptr<lumbo_keys::KeyboardListener> listener, Events& events);

private:
    void run_quen_keys_recording_loop(std::stop_token stop);

    const std::unique_ptr<lumbo_keys::KeyboardListener> listener_;
    Events& events_;
    std::jthread thread_;
};

}  // namespace quenlix
