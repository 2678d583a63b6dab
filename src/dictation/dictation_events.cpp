/*
 * Turns error texts into events: a recording failure is sorted into a fixed cause by its wording,
 * while a transcription failure goes out as the bare text.
 */
#include "dictation/dictation_events.h"

#include "audio_toolkit/audio/input_stream.h"
#include "base/json.h"
#include "base/text.h"
#include "shell/events.h"

namespace quenlix {
namespace {

std::string_view classify_recording_error(std::string_view error) {
    if (is_permission_denied_error(error)) return "microphone_permission_denied";
    const std::string text = to_lower(error);
    // The second form needs both phrases: "Failed to fetch preferred config" without "coreaudio"
    // comes out as `unknown`.
    const bool no_device = contains(text, "no input device found") ||
                           (contains(text, "failed to fetch preferred config") && contains(text, "coreaudio"));
    return no_device ? "no_input_device" : "unknown";
}

}  // namespace

void report_recording_error(Events& events, std::string_view error) {
    events.emit("recording-error", {{"error_type", classify_recording_error(error)}, {"detail", error}});
}

void report_transcription_error(Events& events, std::string_view error) {
    events.emit("transcription-error", error);
}

}  // namespace quenlix
