#pragma once

#include "base/guarded.h"
#include "vocalith_binding/stream.h"

namespace quenlix {

/// Lets the thread that finishes a live preview stop the preview pass that the worker's stream may be running, which
/// would otherwise hold up the final text, and lets a finish or a cancel that no longer waits for the stream stop it
/// altogether, so that the engine comes back. Safe to call from any thread.
class PreviewBrake {
public:
    /// From the worker, for as long as `stream` lives. A brake that was already applied acts on it at once.
    void attach(const vocalith_binding::NativeStream& stream);
    void detach();

    /// Stops the previews of the stream attached now or later.
    void apply();

    /// Aborts the stream attached now or later: the pass that it runs ends early, and its calls fail.
    void abort();

private:
    struct State {
        const vocalith_binding::NativeStream* stream = nullptr;
        bool is_applied = false;
        bool is_aborted = false;
    };
    Guarded<State> state_;
};

}  // namespace quenlix
