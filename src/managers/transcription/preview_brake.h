#pragma once

#include "base/guarded.h"
#include "vocalith_binding/stream.h"

namespace quenlix {

/// Lets the thread that finishes a live preview stop the preview pass that the worker's stream may be running, which
/// would otherwise hold up the final text. Safe to call from any thread.
class PreviewBrake {
public:
    /// From the worker, for as long as `stream` lives. A brake that was already applied stops its previews at once.
    void attach(const vocalith_binding::NativeStream& stream);
    void detach();

    /// Stops the previews of the stream attached now or later.
    void apply();

private:
    struct State {
        const vocalith_binding::NativeStream* stream = nullptr;
        bool is_applied = false;
    };
    Guarded<State> state_;
};

}  // namespace quenlix
