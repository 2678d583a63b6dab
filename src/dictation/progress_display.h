#pragma once

#include <cstdint>
#include <string>

#include "base/guarded.h"
#include "feedback/indicators.h"

namespace quenlix {

/// Whether the overlay holds the live preview's text, which then stays while the work goes on.
enum class OverlayContent { State, LivePreview };

/// Shows on the tray and the overlay how far a dictation has come. Safe to call from any thread.
///
/// A paste can still be under way when the next recording begins. So each recording has a turn, and the end of an
/// earlier turn changes nothing.
class ProgressDisplay {
public:
    using Turn = std::uint64_t;

    ProgressDisplay(TrayIndicator& tray, OverlayIndicator& overlay) : tray_(tray), overlay_(overlay) {}

    /// Sets the tray to recording.
    void begin_turn();
    Turn current_turn() const { return turn_.copy(); }

    void show_recording(OverlayContent content);
    void show_transcribing(OverlayContent content);
    void show_processing(OverlayContent content);

    /// Both set the tray idle. The overlay is hidden at once, or after it has shown the result for a moment.
    void end_turn(Turn turn);
    void end_turn_with_result(Turn turn, const std::string& text);

private:
    void show_work(OverlayContent content, OverlayState state, StreamWorkKind kind);

    TrayIndicator& tray_;
    OverlayIndicator& overlay_;
    Guarded<Turn> turn_;
};

}  // namespace quenlix
