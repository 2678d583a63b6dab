#pragma once

#include <atomic>
#include <cstdint>
#include <span>

#include "base/guarded.h"
#include "base/timer.h"
#include "feedback/indicators.h"
#include "paste_tx/input_simulator_state.h"
#include "shell/app_windows.h"

namespace quenlix {

struct Event;
class Events;
class SettingsStore;

/// Shows, places and hides the window that floats above all others during a dictation, and sends its page the events.
/// Every request goes through the main thread's queue, so a hide cannot overtake a show. Safe to call from any thread,
/// except where said. Must outlive the event loop.
class RecordingOverlay final : public OverlayIndicator {
public:
    RecordingOverlay(platform::Desktop& desktop, AppWindows& windows, InputSimulatorState& input,
                     const SettingsStore& settings, Events& events, const Clock& clock);

    /// Main thread only. The program works without the window, so a failure is only logged. Its page loads once the
    /// main page has drawn its first screen, or at the first show if that comes sooner: both pages run in one web
    /// process, and nobody sees the overlay before a dictation.
    void create_window();

    void show_overlay_state(OverlayState state) override;
    void emit_recording_ready() override;
    void show_stream_work(StreamWorkKind kind) override;
    void show_result(const std::string& text) override;
    void hide_recording_overlay() override;

    /// Passes on about 30 sets a second. For one thread at a time: the microphone's.
    void emit_mic_level(std::span<const float> levels);

    /// Follows a change of the position or style setting. A hidden window stays hidden.
    void update_overlay_position();

    /// Main thread only. What the events sent so far have shown. A page that asks for it after it has begun to listen,
    /// and takes the events that arrive before the answer as coming after it, has missed nothing.
    OverlaySnapshot snapshot() const;

private:
    using WindowJob = std::function<void(platform::WebWindow&)>;

    struct Placement {
        platform::Rect bounds;
        double scale;
        double text_scale;
    };

    bool is_enabled_in_settings() const;
    void load_page();
    void load_page_into(platform::WebWindow& window);
    void follow_stream_text(const Event& event);

    /// Runs the job on the main thread, if there is a window.
    void with_window(WindowJob job);

    // Main thread only.
    void show_recording_overlay(platform::WebWindow& window, OverlayState state);
    Result<void> calculate_overlay_bounds(platform::WebWindow& window) const;
    Result<Placement> find_placement() const;
    static Result<void> apply_placement(platform::WebWindow& window, const Placement& placement);
    void begin_overlay_hide();
    void finish_overlay_hide(platform::WebWindow& window, std::uint64_t generation);

    platform::Desktop& desktop_;
    AppWindows& windows_;
    InputSimulatorState& input_;
    const SettingsStore& settings_;
    Events& events_;
    const Clock& clock_;

    /// Spares the microphone's thread a copy of the settings for each set of levels.
    std::atomic<bool> enabled_;
    Instant next_mic_level_;
    /// Written before each event is sent, so that an answer never lacks an event that went to nobody.
    Guarded<OverlaySnapshot> shown_;

    /// Counts the shows. A delayed hide takes effect only while the count is the one that it saw.
    std::uint64_t overlay_generation_ = 0;
    std::optional<std::uint64_t> generation_being_hidden_;
    bool page_loaded_ = false;
    Timer result_timer_;
    Timer hide_timer_;
    Timer page_timer_;
};

}  // namespace quenlix
