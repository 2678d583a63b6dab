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
    if (did_mute_ || !still_wanted()) return;
    prev_muted_ = output_.is_muted();
    output_.set_system_mute(true);
    did_mute_ = true;
    kAudioManagerLog.debug("Mute applied (prev_muted={})", text_of(prev_muted_));
}

void RecordingMute::remove() {
    const std::lock_guard lock(mutex_);
    if (!did_mute_) return;
    if (!prev_muted_.value_or(false)) output_.set_system_mute(false);
    did_mute_ = false;
    kAudioManagerLog.debug("Mute removed (restored prev_muted={})", text_of(prev_muted_));
}

}  // namespace quenlix
