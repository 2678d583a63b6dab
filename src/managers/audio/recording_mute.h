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
    /// The device that is muted now, as it was found. Another may be the default by the time it is restored.
    std::optional<platform::OutputState> found_;
};

}  // namespace quenlix
