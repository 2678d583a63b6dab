/*
 * Defines the payloads of the model-state and live-text events, the functions that send them, and
 * a describe overload for each that pairs its members with their field names.
 */
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "base/describe.h"

namespace quenlix {

class Events;

inline constexpr std::string_view kModelStateChanged = "model-state-changed";

struct ModelStateEvent {
    /// "loading_started", "loading_completed", "loading_failed", "unloaded" or "selection_changed".
    std::string event_type;
    // load_model fills this in for each of its events; unload_model leaves it empty, as it does
    // the two members below.
    std::optional<std::string> model_id;
    // Missing from "loading_started", which goes out before the model is looked up, and from the
    // failure of an unknown id.
    std::optional<std::string> model_name;
    std::optional<std::string> error;
};

// The field names are literals of their own, so renaming a member does not rename the described
// field.
constexpr auto describe(Type<ModelStateEvent>) {
    return record("ModelStateEvent", field("event_type", &ModelStateEvent::event_type),
                  field("model_id", &ModelStateEvent::model_id), field("model_name", &ModelStateEvent::model_name),
                  field("error", &ModelStateEvent::error));
}

struct StreamTextEvent {
    /// The stable start of the text. It only grows.
    std::string committed;
    /// What follows it, which later events may rewrite.
    std::string tentative;
};

// The text passed to documented is part of the description, not a source comment, so editing it
// changes program data.
constexpr auto describe(Type<StreamTextEvent>) {
    return documented(record("StreamTextEvent", field("committed", &StreamTextEvent::committed),
                             field("tentative", &StreamTextEvent::tentative)),
                      "Live transcription snapshot emitted to the overlay during a streaming run.\n"
                      "`committed` is the append-only, flicker-free prefix; `tentative` is the\n"
                      "volatile suffix the model may still rewrite.");
}

void emit_model_state_changed(Events& events, const ModelStateEvent& event);
void emit_stream_text(Events& events, const StreamTextEvent& event);

}  // namespace quenlix
