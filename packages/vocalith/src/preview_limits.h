#pragma once

#include <atomic>

#include <whisper.h>

namespace vocalith {

/// Keeps a preview pass short: a preview that is under way when the stream ends would hold up the final pass, so the
/// pass gives up once `stopped` is set.
class PreviewLimits {
public:
    explicit PreviewLimits(const std::atomic<bool>& stopped) : stopped_(stopped) {}
    PreviewLimits(const PreviewLimits&) = delete;
    PreviewLimits& operator=(const PreviewLimits&) = delete;

    /// Points the callbacks of `tuning` at this object, which must outlive the pass.
    void apply_to(whisper_full_params& tuning);

private:
    static bool should_stop(void* self);

    const std::atomic<bool>& stopped_;
};

}  // namespace vocalith
