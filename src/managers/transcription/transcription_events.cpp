#include "managers/transcription/transcription_events.h"

#include "base/json_encode.h"
#include "shell/events.h"

namespace quenlix {

void emit_model_state_changed(Events& events, const ModelStateEvent& event) {
    events.emit(kModelStateChanged, encode_json(event));
}

void emit_stream_text(Events& events, const StreamTextEvent& event) {
    events.emit(kStreamTextEvent, encode_json(event));
}

}  // namespace quenlix
