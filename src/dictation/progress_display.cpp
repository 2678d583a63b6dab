/*
 * Drives the tray and the overlay through a dictation's stages. Beginning a turn raises a counter
 * under its lock, and ending one compares its number under the same lock, so that a late end and a
 * new beginning cannot interleave.
 */
#include "dictation/progress_display.h"

namespace quenlix {

void ProgressDisplay::begin_turn() {
    const auto current = turn_.lock();
    ++*current;
    tray_.set_tray_state(TrayState::Recording);
}

void ProgressDisplay::show_recording(OverlayContent content) {
    overlay_.show_overlay_state(content == OverlayContent::LivePreview ? OverlayState::Streaming
                                                                       : OverlayState::Recording);
}

void ProgressDisplay::show_transcribing(OverlayContent content) {
    tray_.set_tray_state(TrayState::Transcribing);
    show_work(content, OverlayState::Transcribing, StreamWorkKind::Transcribing);
}

void ProgressDisplay::show_processing(OverlayContent content) {
    show_work(content, OverlayState::Processing, StreamWorkKind::Polishing);
}

void ProgressDisplay::show_work(OverlayContent content, OverlayState state, StreamWorkKind kind) {
    // With a live preview only the kind of work is passed on, and `state` goes unused.
    if (content == OverlayContent::LivePreview) {
        overlay_.show_stream_work(kind);
    } else {
        overlay_.show_overlay_state(state);
    }
}

void ProgressDisplay::end_turn(Turn turn) {
    const auto current = turn_.lock();
    // Once turn 5 has begun, `end_turn(4)` returns here and leaves the new recording's tray and
    // overlay alone.
    if (*current != turn) return;
    overlay_.hide_recording_overlay();
    tray_.set_tray_state(TrayState::Idle);
}

void ProgressDisplay::end_turn_with_result(Turn turn, const std::string& text) {
    const auto current = turn_.lock();
    if (*current != turn) return;
    overlay_.show_result(text);
    tray_.set_tray_state(TrayState::Idle);
}

}  // namespace quenlix
