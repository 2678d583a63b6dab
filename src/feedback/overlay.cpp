/*
 * Drives the overlay window by posting jobs to the main thread, where the window, the show count
 * and the hide logic are used. A show loads the page if needed, places and raises the window, then
 * records the new state and sends it to the page. A hide tells the page first and hides the window
 * after a delay, unless a show has come in between. What is sent is also written to a locked
 * snapshot, from which a page that starts late can catch up.
 */
#include "feedback/overlay.h"

#include <tuple>
#include <utility>

#include "base/json.h"
#include "base/log.h"
#include "base/stopwatch.h"
#include "feedback/overlay_placement.h"
#include "settings/decoding.h"
#include "settings/settings_store.h"
#include "shell/events.h"
#include "shell/typed_events.h"

namespace quenlix {
namespace {

using platform::WebWindow;

constexpr Logger kLog{"quenlix_lib::overlay"};

/// The time that the page's closing animation takes.
constexpr auto kHideDelay = 300ms;
constexpr auto kResultTime = 1800ms;
constexpr auto kMicLevelInterval = 33ms;

/// What the main page announces once its first screen is on the screen.
constexpr std::string_view kFirstScreenDrawn = "first-screen-drawn";
/// The wait for a main page that draws nothing, as one started hidden in the tray does.
constexpr auto kFirstScreenPatience = 1500ms;

// These two states start a new snapshot. The other states continue the same dictation and keep its
// text and levels.
bool begins_dictation(OverlayState state) {
    return state == OverlayState::Recording || state == OverlayState::Streaming;
}

void log_failure(std::string_view what, const Result<void>& result) {
    if (!result) kLog.error("{}: {}", what, result.error());
}

}  // namespace

RecordingOverlay::RecordingOverlay(platform::Desktop& desktop, AppWindows& windows, InputSimulatorState& input,
                                   const SettingsStore& settings, Events& events, const Clock& clock)
    : desktop_(desktop),
      windows_(windows),
      input_(input),
      settings_(settings),
      events_(events),
      clock_(clock),
      enabled_(is_enabled_in_settings()),
      result_timer_(clock),
      hide_timer_(clock),
      page_timer_(clock) {
    // Registered at construction, so the text is recorded whether or not a window is ever created.
    events_.listen(typed_event_name(kDescription<StreamTextEvent>.name),
                   [this](const Event& event) { follow_stream_text(event); });
}

void RecordingOverlay::create_window() {
    // Without a window, later requests still post their jobs, but with_window finds nothing to run
    // them on and drops them.
    if (!find_monitor_under_cursor(desktop_, input_)) {
        kLog.debug("Failed to determine overlay position, not creating overlay window");
    } else if (const auto created = windows_.create_overlay_window(); !created) {
        kLog.debug("Failed to create recording overlay window: {}", created.error());
    } else {
        kLog.debug("Recording overlay window created successfully (hidden)");
        // The page load has three triggers: this event, the timer below and the first show.
        // Whichever comes first does the work, and load_page_into turns the others into no-ops.
        events_.listen(std::string(kFirstScreenDrawn), [this](const Event&) { load_page(); });
        page_timer_.start(kFirstScreenPatience, [this] { load_page(); });
    }
}

void RecordingOverlay::load_page() {
    with_window([this](WebWindow& window) { load_page_into(window); });
}

void RecordingOverlay::load_page_into(WebWindow& window) {
    // The flag is set before the load is tried, so the load is attempted once, and a failure is
    // logged once.
    if (std::exchange(page_loaded_, true)) return;
    page_timer_.cancel();
    log_failure("Failed to load the recording overlay's page", window.load_page());
}

void RecordingOverlay::follow_stream_text(const Event& event) {
    // Sent by the live preview straight to the page, so it is written down here, on the way.
    if (auto text = decode_json<StreamTextEvent>(event.payload)) shown_.lock()->stream_text = std::move(*text);
}

void RecordingOverlay::show_overlay_state(OverlayState state) {
    // Read from the settings and not from the cached flag, so a show follows the style as it is at
    // the moment of the call.
    if (!is_enabled_in_settings()) return;
    with_window([this, state](WebWindow& window) { show_recording_overlay(window, state); });
}

void RecordingOverlay::emit_recording_ready() {
    if (!enabled_) return;
    // Posted to the same queue as the shows, and so run after a show that was requested earlier.
    // Were it written at once, the reset in that show would wipe the ready mark again.
    desktop_.post([this] {
        shown_.lock()->ready = true;
        events_.emit_to(kOverlayWindow, "recording-ready", nullptr);
    });
}

void RecordingOverlay::show_stream_work(StreamWorkKind kind) {
    with_window([this, kind](WebWindow&) {
        const StreamPhaseEvent phase{StreamPhase::Working, kind};
        shown_.lock()->stream_phase = phase;
        std::ignore = emit_typed_event(events_, phase);
    });
}

void RecordingOverlay::show_result(const std::string& text) {
    with_window([this, text](WebWindow&) {
        shown_.lock()->result = text;
        events_.emit("overlay-result", text);
        // The hide remembers the show count at the moment the result appears. If the count is 4
        // then and a new show makes it 5 within the 1.8 seconds, the comparison fails and the new
        // show stays up.
        const auto hide_after_result = [this, generation = overlay_generation_](WebWindow&) {
            if (generation == overlay_generation_) begin_overlay_hide();
        };
        // The timer goes back through with_window, so that the count is compared on the main
        // thread, where it is also changed.
        result_timer_.start(kResultTime, [this, hide_after_result] { with_window(hide_after_result); });
    });
}

void RecordingOverlay::hide_recording_overlay() {
    with_window([this](WebWindow&) { begin_overlay_hide(); });
}

void RecordingOverlay::emit_mic_level(std::span<const float> levels) {
    if (!enabled_) return;
    const Instant now = clock_.now();
    // Sets that come too early are dropped, neither stored nor sent. With sets at 0, 10, 20, 30
    // and 40 ms, those at 0 and 40 pass, and the next one passes from 73 ms on.
    if (now < next_mic_level_) return;
    next_mic_level_ = now + kMicLevelInterval;
    shown_.lock()->levels.assign(levels.begin(), levels.end());
    events_.emit_to(kOverlayWindow, "mic-level", Json::array_t(levels.begin(), levels.end()));
}

void RecordingOverlay::update_overlay_position() {
    // After construction, this is the only place that refreshes the cached flag. A change of style
    // must therefore come through here, or the levels and the ready event go on following the old
    // style.
    enabled_ = is_enabled_in_settings();
    with_window([this](WebWindow& window) {
        log_failure("Failed to update recording overlay position", calculate_overlay_bounds(window));
    });
}

OverlaySnapshot RecordingOverlay::snapshot() const {
    return shown_.copy();
}

bool RecordingOverlay::is_enabled_in_settings() const {
    return settings_.get_settings().overlay_style != OverlayStyle::None;
}

void RecordingOverlay::with_window(WindowJob job) {
    desktop_.post([this, job = std::move(job)] {
        if (WebWindow* window = windows_.find(kOverlayWindow)) job(*window);
    });
}

void RecordingOverlay::show_recording_overlay(WebWindow& window, OverlayState state) {
    // A show does not wait for the main page: the page, once loaded, asks what it has missed.
    load_page_into(window);
    // Counted before the window is touched. From here on, every delayed hide that was started for
    // an earlier show is stale.
    ++overlay_generation_;

    // The size is set in the same call as the position, so it takes no time of its own.
    const std::string sizing_time = format_duration(Duration::zero());
    Stopwatch stopwatch;
    const auto placement = find_placement();
    const std::string calculating_time = stopwatch.lap();
    // A missing monitor becomes a failed placement, which is logged. The window is shown all the
    // same, with the bounds it already has.
    const auto placed = placement ? apply_placement(window, *placement) : Result<void>(fail("{}", placement.error()));
    const std::string placing_time = stopwatch.lap();
    log_failure("Failed to place recording overlay", placed);
    (void)window.show();
    const std::string showing_time = stopwatch.lap();
    window.raise_topmost();
    // A window that has come to a monitor of another scale is resized by the system as it appears.
    log_failure("Failed to re-assert recording overlay position", calculate_overlay_bounds(window));
    kLog.debug("overlay '{}': set_size={} pos_calc={} set_pos={} show={}", name_of(state), sizing_time,
               calculating_time, placing_time, showing_time);

    {
        // The block releases the lock before the events go out. A Recording or Streaming state
        // wipes the text, levels, phase and result of the last dictation; Transcribing or
        // Processing changes only the shown mark and the state.
        const auto shown = shown_.lock();
        if (begins_dictation(state)) *shown = OverlaySnapshot{};
        shown->shown = true;
        shown->state = state;
    }
    events_.emit("overlay-safe-top", 0.0);
    events_.emit("show-overlay", name_of(state));
}

Result<void> RecordingOverlay::calculate_overlay_bounds(WebWindow& window) const {
    ASSIGN_OR_RETURN(const Placement placement, find_placement());
    return apply_placement(window, placement);
}

Result<RecordingOverlay::Placement> RecordingOverlay::find_placement() const {
    const auto monitor = find_monitor_under_cursor(desktop_, input_);
    if (!monitor) return fail("failed to determine the monitor containing the cursor");
    const double text_scale = text_scale_of(desktop_.text_scale_percent());
    return Placement{overlay_bounds(*monitor, text_scale, settings_.get_settings().overlay_position),
                     monitor->scale_factor, text_scale};
}

Result<void> RecordingOverlay::apply_placement(WebWindow& window, const Placement& placement) {
    const auto& [bounds, scale, text_scale] = placement;
    RETURN_IF_ERROR(window.set_bounds(bounds).context("failed to set overlay bounds"));
    kLog.debug("windows overlay bounds: x={} y={} width={} height={} scale={} text_scale={}", bounds.x, bounds.y,
               bounds.width, bounds.height, scale, text_scale);
    return {};
}

void RecordingOverlay::begin_overlay_hide() {
    {
        // The state, the text and the levels stay in the snapshot until the next dictation begins.
        const auto shown = shown_.lock();
        shown->shown = false;
        shown->ready = false;
        shown->result.reset();
    }
    // Sent on each call, even when the window's hide is already under way.
    events_.emit("hide-overlay");
    // A second hide must not put off the first.
    if (std::exchange(generation_being_hidden_, overlay_generation_) == overlay_generation_) return;
    hide_timer_.start(kHideDelay, [this, generation = overlay_generation_] {
        with_window([this, generation](WebWindow& window) { finish_overlay_hide(window, generation); });
    });
}

void RecordingOverlay::finish_overlay_hide(WebWindow& window, std::uint64_t generation) {
    // A show during the 300 ms has raised the count, and hiding now would take away the window
    // that it has just brought up.
    if (generation == overlay_generation_) {
        (void)window.hide();
    } else {
        kLog.debug("Skipping stale overlay hide: a newer session is showing the overlay");
    }
}

}  // namespace quenlix
