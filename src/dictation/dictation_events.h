#pragma once

#include <optional>
#include <string_view>

#include "base/describe.h"

namespace quenlix {

class Events;

enum class StreamPhase { Listening, Working };
constexpr auto describe(Type<StreamPhase>) {
    using enum StreamPhase;
    return enumeration<StreamPhase>("StreamPhase", {{Listening, "listening"}, {Working, "working"}});
}

enum class StreamWorkKind { Transcribing, Polishing };
constexpr auto describe(Type<StreamWorkKind>) {
    using enum StreamWorkKind;
    return enumeration<StreamWorkKind>("StreamWorkKind", {{Transcribing, "transcribing"}, {Polishing, "polishing"}});
}

/// What goes on behind the live preview's text. The overlay assumes that it is listening until told otherwise.
struct StreamPhaseEvent {
    StreamPhase phase = StreamPhase::Working;
    std::optional<StreamWorkKind> kind;
};

constexpr auto describe(Type<StreamPhaseEvent>) {
    return record("StreamPhaseEvent", field("phase", &StreamPhaseEvent::phase),
                  field("kind", &StreamPhaseEvent::kind, Presence::OmittedWhenNone));
}

void emit_stream_phase(Events& events, StreamWorkKind kind);

/// Says why a recording could not start, sorted into the causes for which the pages have advice.
void report_recording_error(Events& events, std::string_view error);

void report_transcription_error(Events& events, std::string_view error);

}  // namespace quenlix
