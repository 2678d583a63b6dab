/*
 * Mutes the default output and remembers the state it was in; the remembered state doubles as the
 * sign that a mute is in force. One mutex covers both methods.
 */
#include "managers/audio/recording_mute.h"

#include "managers/audio/audio_log.h"

namespace quenlix {
namespace {

std::string_view text_of(std::optional<bool> muted) {
    if (!muted) return "unknown";
    return *muted ? "true" : "false";
}

}  // namespace

void RecordingMute::apply(const std::function<bool()>& still_wanted) {
    const std::lock_guard lock(mutex_);
    // A second call must not read the state again, or it would remember our own mute as the
    // user's.
    if (found_ || !still_wanted()) return;
    found_ = output_.default_output();
    output_.set_system_mute(found_->device_id, true);
    kAudioManagerLog.debug("Mute applied (prev_muted={})", text_of(found_->muted));
}

void RecordingMute::remove() {
    const std::lock_guard lock(mutex_);
    if (!found_) return;
    // An unknown earlier state counts as not muted, so the sound comes back.
    if (!found_->muted.value_or(false)) output_.set_system_mute(found_->device_id, false);
    kAudioManagerLog.debug("Mute removed (restored prev_muted={})", text_of(found_->muted));
    found_.reset();
}

}  // namespace quenlix
