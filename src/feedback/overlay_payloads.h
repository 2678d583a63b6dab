#pragma once

#include <optional>
#include <string>
#include <vector>

#include "base/describe.h"
#include "managers/transcription/transcription_events.h"

// What the overlay's page is told: the states that the overlay shows, the phase of the live preview's card, and all of
// it at once for a page that begins to listen late.

namespace quenlix {

enum class OverlayState { Recording, Streaming, Transcribing, Processing };
constexpr auto describe(Type<OverlayState>) {
    using enum OverlayState;
    return enumeration<OverlayState>("OverlayState", {{Recording, "recording"},
                                                      {Streaming, "streaming"},
                                                      {Transcribing, "transcribing"},
                                                      {Processing, "processing"}});
}

enum class StreamPhase { Listening, Working };
constexpr auto describe(Type<StreamPhase>) {
    using enum StreamPhase;
    return documented(enumeration<StreamPhase>(
                          "StreamPhase", {{Listening, "listening",
                                           "Receiving audio / live text (or waiting for the stream to begin).\n"
                                           "Never emitted: the overlay starts every streaming run in this phase,\n"
                                           "and only the moves away from it are sent."},
                                          {Working, "working", "Finalizing or post-processing — show a spinner."}}),
                      "Phase of the streaming overlay card, emitted to drive its UI state.");
}

enum class StreamWorkKind { Transcribing, Polishing };
constexpr auto describe(Type<StreamWorkKind>) {
    using enum StreamWorkKind;
    return documented(
        enumeration<StreamWorkKind>("StreamWorkKind", {{Transcribing, "transcribing"}, {Polishing, "polishing"}}),
        "Semantic kind of \"working\" phase, used to localize the spinner label.");
}

/// What goes on behind the live preview's text. The overlay assumes that it is listening until told otherwise.
struct StreamPhaseEvent {
    StreamPhase phase = StreamPhase::Working;
    std::optional<StreamWorkKind> kind;
};

constexpr auto describe(Type<StreamPhaseEvent>) {
    return documented(record("StreamPhaseEvent", field("phase", &StreamPhaseEvent::phase),
                             documented(field("kind", &StreamPhaseEvent::kind, Presence::OmittedWhenNone),
                                        "Present only when `phase` is `Working`.")),
                      "Emitted to switch the streaming overlay to a working spinner.");
}

/// What the overlay shows at this moment: the sum of the events that it has sent since the last show that began a
/// dictation.
struct OverlaySnapshot {
    /// From a show to the next hide.
    bool shown = false;
    OverlayState state = OverlayState::Recording;
    /// The microphone delivers samples for the current recording.
    bool ready = false;
    /// The last set of levels of the current recording; empty before the first.
    std::vector<float> levels;
    StreamTextEvent stream_text;
    StreamPhaseEvent stream_phase{StreamPhase::Listening, std::nullopt};
    /// The delivered text, while it is shown.
    std::optional<std::string> result;
};

constexpr auto describe(Type<OverlaySnapshot>) {
    return documented(
        record("OverlaySnapshot", field("shown", &OverlaySnapshot::shown), field("state", &OverlaySnapshot::state),
               field("ready", &OverlaySnapshot::ready), field("levels", &OverlaySnapshot::levels),
               field("stream_text", &OverlaySnapshot::stream_text),
               field("stream_phase", &OverlaySnapshot::stream_phase), field("result", &OverlaySnapshot::result)),
        "What the recording overlay shows now, for its page to catch up with the events\n"
        "that were sent before it listened.");
}

}  // namespace quenlix
