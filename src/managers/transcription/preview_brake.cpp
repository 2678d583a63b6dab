/*
 * Keeps stop and abort requests for a stream behind one lock, so that a request made too early
 * takes effect on attach and none reaches the stream after detach.
 */
#include "managers/transcription/preview_brake.h"

namespace quenlix {

void PreviewBrake::attach(const vocalith_binding::NativeStream& stream) {
    const auto state = state_.lock();
    state->stream = &stream;
    // An aborted stream runs no previews either.
    if (state->is_aborted) {
        stream.abort();
    } else if (state->is_applied) {
        stream.stop_previews();
    }
}

void PreviewBrake::detach() {
    // Waits for an apply() or abort() in progress, so the stream may be destroyed afterwards.
    state_.lock()->stream = nullptr;
}

void PreviewBrake::apply() {
    const auto state = state_.lock();
    state->is_applied = true;
    if (state->stream) state->stream->stop_previews();
}

void PreviewBrake::abort() {
    const auto state = state_.lock();
    state->is_aborted = true;
    if (state->stream) state->stream->abort();
}

}  // namespace quenlix
