#pragma once

#include "base/json_encode.h"
#include "shell/events.h"

namespace quenlix {

/// "StreamTextEvent" gives "stream-text-event".
std::string typed_event_name(std::string_view type_name);

/// Broadcasts an event that is named after its payload's type. The command table lists these types for the pages.
template <typename Payload>
void emit_typed_event(Events& events, const Payload& payload) {
    events.emit(typed_event_name(kDescription<Payload>.name), encode_json(payload));
}

}  // namespace quenlix
