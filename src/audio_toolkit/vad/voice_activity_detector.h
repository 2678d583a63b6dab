#pragma once

#include <cstddef>
#include <optional>
#include <span>

#include "base/result.h"

namespace quenlix {

/// What to append to the recording: empty for noise. Valid until the detector's next operation.
using VadFrame = std::span<const float>;

/// The frames that a smoothing detector is holding back.
struct VadTailStats {
    std::size_t frames = 0;
    std::size_t voiced = 0;
    std::size_t onset_counter = 0;
    std::size_t hangover_counter = 0;
    bool in_speech = false;
};

/// Tells speech from the rest in consecutive frames of 16 kHz mono audio. For one thread at a time.
class VoiceActivityDetector {
public:
    virtual ~VoiceActivityDetector() = default;

    /// Each frame goes to either `push_frame` or `is_voice`, since both advance the detector.
    virtual Result<VadFrame> push_frame(std::span<const float> frame) {
        ASSIGN_OR_RETURN(const bool voiced, is_voice(frame));
        return voiced ? frame : VadFrame();
    }
    virtual std::size_t frame_samples() const = 0;
    virtual Result<bool> is_voice(std::span<const float> frame) = 0;
    virtual void set_hangover_frames(std::size_t /*frames*/) {}
    virtual std::optional<VadTailStats> tail_stats() const { return std::nullopt; }
    virtual void reset() = 0;

protected:
    Result<void> check_length(std::span<const float> frame) const {
        if (frame.size() != frame_samples()) return fail("expected {} samples, got {}", frame_samples(), frame.size());
        return {};
    }
};

}  // namespace quenlix
