#pragma once

#include <optional>
#include <string_view>

#include "base/describe.h"

namespace quenlix {

class Events;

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

void emit_stream_phase(Events& events, StreamWorkKind kind);

/// Says why a recording could not start, sorted into the causes for which the pages have advice.
void report_recording_error(Events& events, std::string_view error);

void report_transcription_error(Events& events, std::string_view error);

}  // namespace quenlix
