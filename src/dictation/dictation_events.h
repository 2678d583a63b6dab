#pragma once

#include <string_view>

namespace quenlix {

class Events;

/// Says why a recording could not start, sorted into the causes for which the pages have advice.
void report_recording_error(Events& events, std::string_view error);

void report_transcription_error(Events& events, std::string_view error);

}  // namespace quenlix
