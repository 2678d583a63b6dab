#pragma once

#include <string>

#include "feedback/overlay_payloads.h"

// What a dictation asks of the tray and the overlay. Every method is safe on any thread, never waits for the main
// thread, and takes effect in the order of the calls.

namespace quenlix {

enum class TrayState { Idle, Recording, Transcribing };

class TrayIndicator {
public:
    virtual ~TrayIndicator() = default;

    virtual void set_tray_state(TrayState state) = 0;
};

class OverlayIndicator {
public:
    virtual ~OverlayIndicator() = default;

    /// These two do nothing while the overlay style is none.
    virtual void show_overlay_state(OverlayState state) = 0;
    virtual void emit_recording_ready() = 0;

    /// Turns the live preview's card from listening to this work.
    virtual void show_stream_work(StreamWorkKind kind) = 0;

    /// Sends "overlay-result", and hides the overlay 1.8 seconds later unless it has been shown anew.
    virtual void show_result(const std::string& text) = 0;

    virtual void hide_recording_overlay() = 0;
};

}  // namespace quenlix
