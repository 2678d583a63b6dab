#pragma once

#include <functional>
#include <mutex>
#include <optional>

#include "platform/output_mute.h"

namespace quenlix {

/// Silences the system's output for a recording, and afterwards leaves it as it was found. Safe on any thread.
class RecordingMute {
public:
    explicit RecordingMute(platform::OutputMute& output) : output_(output) {}

    /// `still_wanted` is asked under the lock, so a `remove` that follows its turning false is never overtaken.
    void apply(const std::function<bool()>& still_wanted);
    void remove();

private:
    platform::OutputMute& output_;
    std::mutex mutex_;
    bool did_mute_ = false;
    /// None when it could not be read, which counts as not muted.
    std::optional<bool> prev_muted_;
};

}  // namespace quenlix
