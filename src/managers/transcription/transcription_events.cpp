/*
 * Sends the model state as JSON under its fixed event name, and the live text through the
 * typed-event helper, whose result is deliberately dropped.
 */
#include "managers/transcription/transcription_events.h"

#include <tuple>

#include "shell/typed_events.h"

namespace quenlix {

void emit_model_state_changed(Events& events, const ModelStateEvent& event) {
    events.emit(kModelStateChanged, encode_json(event));
}

void emit_stream_text(Events& events, const StreamTextEvent& event) {
    std::ignore = emit_typed_event(events, event);
}

}  // namespace quenlix
