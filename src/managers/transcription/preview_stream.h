#pragma once

#include <span>
#include <string>

#include "base/clock.h"
#include "managers/transcription/preview_script.h"
#include "vocalith_binding/stream.h"

namespace quenlix {

/// The running stream of one live preview: it feeds the blocks, shows the text as it changes, and keeps the figures
/// for the log. Lives on the preview's worker thread.
class PreviewStream {
public:
    PreviewStream(vocalith_binding::NativeStream stream, PreviewScript script, Events& events, const Clock& clock);

    void feed(std::span<const float> samples);

    /// Whether the session now holds the text of everything that was fed.
    [[nodiscard]] bool finalize();

    const vocalith_binding::NativeStream& native_stream() const { return stream_; }

private:
    void show_text();
    void log_performance_now_and_then();
    void log_live_preview_timing() const;
    std::string progress_text() const;

    vocalith_binding::NativeStream stream_;
    PreviewScript script_;
    Events& events_;
    const Clock& clock_;

    bool has_lost_audio_ = false;
    vocalith_binding::StreamUpdate last_update_;
    std::size_t samples_fed_ = 0;
    std::size_t blocks_fed_ = 0;
    std::size_t updates_emitted_ = 0;
    Duration compute_time_{};
    Instant last_performance_line_;
};

}  // namespace quenlix
