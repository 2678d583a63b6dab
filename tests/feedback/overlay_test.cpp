/*
 * Checks when the recording overlay loads, shows, moves and hides its window, and which events it
 * sends to its page. Jobs for the main thread collect in FakeDesktop and run only when a test
 * calls desktop.run(). Delays run on a fake clock; when one is over, its job is posted from
 * another thread, so tests advance the clock and then keep running the desktop until the effect is
 * seen. The fixture shares one window, pointer position and event recorder among these parts.
 */
#include "feedback/overlay.h"

#include <future>
#include <thread>

#include <gmock/gmock.h>

#include "base/text.h"
#include "support/captured_log.h"
#include "support/eventually.h"
#include "support/fake_clock.h"
#include "support/manual_executor.h"
#include "support/recorded_events.h"
#include "support/results.h"
#include "support/test_settings.h"

namespace quenlix {
namespace {

using namespace platform;
using ::testing::ElementsAre;
using ::testing::IsEmpty;
using testing::must;
using ::testing::StartsWith;

constexpr Monitor kPrimary{{0, 0, 1920, 1080}, 1.0};
// Lies to the left of the primary monitor, so its x coordinates are negative, and its scale
// differs, so that a mix-up of the two shows in both place and size.
constexpr Monitor kLeft{{-1920, 0, 1920, 1080}, 1.5};

// Keeps only what the tests look at: page loads, visibility and bounds. The other calls succeed
// without effect.
struct FakeWindow final : WebWindow {
    Result<void> load_page() override { return set(loads, loads + 1); }
    Result<void> show() override { return set(visible, true); }
    Result<void> hide() override { return set(visible, false); }
    Result<void> set_bounds(Rect wanted) override { return set(bounds, wanted); }
    Result<void> unminimize() override { return {}; }
    Result<void> focus() override { return {}; }
    Result<void> set_theme(WindowTheme) override { return {}; }
    void raise_topmost() override {}
    void evaluate(const std::string&) override {}

    // Stores the value and reports success, so that each recorded setter fits on one line.
    static Result<void> set(auto& field, auto value) {
        field = value;
        return {};
    }

    int loads = 0;
    bool visible = false;
    Rect bounds;
};

struct FakeDesktop final : Desktop {
    void post(Job job) override {
        jobs.post(std::move(job));
        // Counted after the job is queued, so a test that sees the number rise will find the job
        // at its next run(). Atomic because delayed jobs are posted from other threads.
        ++posted;
    }
    void run() override { jobs.run_pending(); }
    void quit() override {}
    void ask(const Question&, std::function<void(bool)>) override {}
    // The primary monitor is deliberately not first, so taking the first one would be noticed.
    std::vector<Monitor> monitors() const override { return {kLeft, kPrimary}; }
    std::optional<Monitor> primary_monitor() const override { return kPrimary; }
    std::optional<std::uint32_t> text_scale_percent() const override { return text_scale; }
    bool system_uses_light_theme() const override { return false; }

    Result<std::unique_ptr<WebWindow>> create_window(WindowOptions) override {
        auto created = std::make_unique<FakeWindow>();
        // The caller owns the window; this pointer is for looking only and is null until a window
        // has been created.
        window = created.get();
        return created;
    }

    testing::ManualExecutor jobs;
    std::atomic<int> posted = 0;
    FakeWindow* window = nullptr;
    // Empty means that the system does not tell its text scale.
    std::optional<std::uint32_t> text_scale;
};

struct FakeSimulator final : InputSimulator {
    explicit FakeSimulator(const std::optional<Point>& pointer) : pointer(pointer) {}

    Result<void> press(SimulatedKey) override { return {}; }
    Result<void> release(SimulatedKey) override { return {}; }
    Result<void> type(std::u32string_view) override { return {}; }
    bool is_key_held() override { return false; }
    std::optional<Point> pointer_position() override { return pointer; }

    // A reference to the fixture's pointer, so that a test can move the pointer after the
    // simulator was made. The fixture's value has to outlive this.
    const std::optional<Point>& pointer;
};

class OverlayTest : public ::testing::Test {
protected:
    OverlayTest() {
        events.use_typed_events<StreamPhaseEvent>();
        overlay.create_window();
        // Until the simulator is registered, the overlay cannot learn where the pointer is.
        must(input.initialize());
    }

    /// Runs the main thread, lets the time pass, and runs it on until the condition holds.
    [[nodiscard]] bool after(Duration time, const std::function<bool()>& condition) {
        // Jobs already queued must run before the clock moves, since a delay that they begin
        // counts only from then. Afterwards the loop runs the desktop again and again, because the
        // job of a finished delay arrives at no fixed moment.
        desktop.run();
        clock.advance(time);
        return testing::eventually([&] {
            desktop.run();
            return condition();
        });
    }

    const std::function<bool()> hidden = [this] { return !desktop.window->visible; };

    std::function<bool()> loaded(int times) const {
        // Compares for equality, so a page loaded twice fails the test too.
        return [this, times] { return desktop.window->loads == times; };
    }

    testing::CapturedLog log;
    testing::FakeClock clock;
    testing::TestSettings settings;
    testing::RecordedEvents events;
    FakeDesktop desktop;
    AppWindows windows{desktop, "", {}};
    std::optional<Point> pointer;
    InputSimulatorState input{
        [this]() -> Result<std::unique_ptr<InputSimulator>> { return std::make_unique<FakeSimulator>(pointer); }};
    // Declared last, and so destroyed first, because it holds on to the members above.
    RecordingOverlay overlay{desktop, windows, input, settings, events, clock};
};

TEST_F(OverlayTest, LoadsItsPageOnceTheMainPageHasDrawnItsFirstScreen) {
    desktop.run();
    EXPECT_TRUE(loaded(0)());
    events.emit("first-screen-drawn");
    events.emit("first-screen-drawn");
    desktop.run();
    EXPECT_TRUE(loaded(1)());
    // The delayed load is the fallback for a main page that draws nothing. It must not load the
    // page a second time, and neither may the repeated event.
    EXPECT_TRUE(after(1500ms, loaded(1)));
}

TEST_F(OverlayTest, LoadsItsPageAfterAWhileWhenTheMainPageDrawsNothing) {
    // The fallback is due at 1500ms: one millisecond earlier there is no load yet.
    ASSERT_TRUE(after(1499ms, loaded(0)));
    EXPECT_TRUE(after(1ms, loaded(1)));
}

TEST_F(OverlayTest, AShowLoadsThePageAtOnceIfNothingHasYet) {
    overlay.show_overlay_state(OverlayState::Recording);
    desktop.run();
    EXPECT_TRUE(loaded(1)());
    EXPECT_FALSE(hidden());
    // The first screen and the end of the delay both come after the load and must add nothing.
    events.emit("first-screen-drawn");
    EXPECT_TRUE(after(1500ms, loaded(1)));
}

TEST_F(OverlayTest, TheSnapshotHoldsWhatEachEventShowedBeforeItIsSent) {
    // What a page that asked at the moment of each event would have been told.
    std::vector<std::string> told;
    // The listener runs within the sending of each event. Taking the snapshot there proves that
    // the state was updated first; a page that loads just then would otherwise miss the change.
    events.listen_to_all([&](const Event& event) {
        if (event.name == "overlay-safe-top") return;
        told.push_back(fmt::format("{} {}", event.name, to_json_text(encode_json(overlay.snapshot()))));
    });
    const float level = 0.5F;
    overlay.show_overlay_state(OverlayState::Streaming);
    overlay.emit_recording_ready();
    // Levels are sent without the main thread, so whatever the show and the ready signal have
    // queued is run first to keep the order.
    desktop.run();
    overlay.emit_mic_level({&level, 1});
    events.emit("stream-text-event", {{"committed", "Had he"}, {"tentative", " married"}});
    overlay.show_stream_work(StreamWorkKind::Polishing);
    overlay.show_result("Had he married.");
    overlay.hide_recording_overlay();
    overlay.show_overlay_state(OverlayState::Recording);
    desktop.run();

    // Follows the same steps by hand: each changes only the fields that its event stands for, and
    // then() notes the whole snapshot.
    OverlaySnapshot now;
    std::vector<std::string> expected;
    const auto then = [&](std::string_view name) {
        expected.push_back(fmt::format("{} {}", name, to_json_text(encode_json(now))));
    };
    now.shown = true;
    now.state = OverlayState::Streaming;
    then("show-overlay");
    now.ready = true;
    then("recording-ready");
    now.levels = {level};
    then("mic-level");
    now.stream_text = {"Had he", " married"};
    then("stream-text-event");
    now.stream_phase = {StreamPhase::Working, StreamWorkKind::Polishing};
    then("stream-phase-event");
    now.result = "Had he married.";
    then("overlay-result");
    // A hide clears the result and the ready flag but leaves state, levels, text and phase as they
    // were.
    now.shown = now.ready = false;
    now.result.reset();
    then("hide-overlay");
    // A new show starts from a blank snapshot, so nothing of the last dictation is left. The state
    // needs no mention, as Recording is the default.
    now = {.shown = true};
    then("show-overlay");
    EXPECT_EQ(told, expected);
}

TEST_F(OverlayTest, IsPlacedOnTheMonitorUnderThePointerWithoutBeingShown) {
    // The left monitor covers x from -1920 to -1 and y from 0 to 1079, so the pointer at (-1920,
    // 1079) is still on it, while (-5, 1080) is on no monitor. That case falls back to the primary
    // one, as does an unknown pointer.
    const struct {
        std::optional<Point> cursor;
        // Text scale enlarges the overlay only between 100 and 225 percent: 90 counts as 100, and
        // 250 gives 420 * 2.25 = 945 by 180 * 2.25 = 405. An unknown scale counts as 100.
        std::optional<std::uint32_t> text_scale;
        OverlayPosition position;
        // Centred on its monitor: -1920 + (1920 - 630) / 2 = -1275, and 487.5 is rounded to 488.
        // The gap is 4 at the top and 40 at the bottom, times the monitor's scale but not the text
        // scale: 1080 - 60 - 270 = 750 on the left, 1080 - 40 - 405 = 635 on the primary.
        Rect bounds;
    } cases[] = {
        {Point{0, 0}, 100, OverlayPosition::Bottom, {750, 860, 420, 180}},
        {Point{-1, 0}, {}, OverlayPosition::Top, {-1275, 6, 630, 270}},
        {Point{-1920, 1079}, {}, OverlayPosition::Bottom, {-1275, 750, 630, 270}},
        {Point{-5, 1080}, 90, OverlayPosition::Top, {750, 4, 420, 180}},
        {{}, 250, OverlayPosition::Bottom, {488, 635, 945, 405}},
    };
    for (const auto& each : cases) {
        pointer = each.cursor;
        desktop.text_scale = each.text_scale;
        settings.set(&AppSettings::overlay_position, each.position);
        overlay.update_overlay_position();
        desktop.run();
        EXPECT_EQ(desktop.window->bounds, each.bounds) << log.text();
    }
    EXPECT_TRUE(hidden());
}

TEST_F(OverlayTest, ReadsThePointerOnlyThroughTheInputSimulator) {
    constexpr Rect kOnPrimary{750, 860, 420, 180};
    constexpr Rect kOnLeft{-1275, 750, 630, 270};
    settings.set(&AppSettings::overlay_position, OverlayPosition::Bottom);
    pointer = Point{-10, 10};
    InputSimulatorState unregistered{[]() -> Result<std::unique_ptr<InputSimulator>> { return fail("unused"); }};
    // Shares the windows of the fixture's overlay, so it moves the same window. Its simulator is
    // not initialized, so the pointer on the left monitor goes unseen.
    RecordingOverlay early{desktop, windows, unregistered, settings, events, clock};
    early.update_overlay_position();
    desktop.run();
    EXPECT_EQ(desktop.window->bounds, kOnPrimary) << "before the simulator is registered";

    std::promise<void> leased;
    std::promise<void> done;
    // Holds the simulator as a paste would. The promises make sure that the lease is taken before
    // the overlay moves and kept until the check is done.
    std::jthread paste([&] {
        const auto lease = must(input.lock());
        leased.set_value();
        done.get_future().wait();
    });
    leased.get_future().wait();
    overlay.update_overlay_position();
    // Must not wait for the lease: it is given up only further down in this same thread, so
    // waiting would hang the test.
    desktop.run();
    EXPECT_EQ(desktop.window->bounds, kOnPrimary) << "while a paste has the simulator";
    done.set_value();
    // The lease ends with the thread, so after the join the pointer can be read again.
    paste.join();

    overlay.update_overlay_position();
    desktop.run();
    EXPECT_EQ(desktop.window->bounds, kOnLeft);
}

TEST_F(OverlayTest, TimesEachStepOfAShow) {
    overlay.show_overlay_state(OverlayState::Recording);
    desktop.run();
    constexpr std::string_view kStart = "overlay 'recording': ";
    const std::string text = log.text();
    // The steps are what stands between this prefix and the end of its line, separated by spaces,
    // in the order in which they were taken.
    const auto start = text.find(kStart);
    ASSERT_NE(start, std::string::npos) << text;
    const auto end = text.find('\n', start);
    const auto steps = split(std::string_view(text).substr(start + kStart.size(), end - start - kStart.size()), ' ');
    EXPECT_THAT(steps,
                ElementsAre("set_size=0ns", StartsWith("pos_calc="), StartsWith("set_pos="), StartsWith("show=")));
}

TEST_F(OverlayTest, AHideFollowsAQueuedShowAndASecondDoesNotPutItOff) {
    overlay.show_overlay_state(OverlayState::Recording);
    overlay.hide_recording_overlay();
    // The page is told of the hide at once, but the window stays for 300ms more.
    ASSERT_TRUE(after(299ms, std::not_fn(hidden)));
    EXPECT_THAT(events.names(), ElementsAre("overlay-safe-top", "show-overlay", "hide-overlay"));
    overlay.hide_recording_overlay();
    // The second hide came at 299ms. Had it restarted the delay, the window would stay until
    // 599ms; it goes at 300ms.
    EXPECT_TRUE(after(1ms, hidden));
}

TEST_F(OverlayTest, ANewShowOutlastsAnEarlierHide) {
    overlay.show_overlay_state(OverlayState::Recording);
    overlay.hide_recording_overlay();
    overlay.show_overlay_state(OverlayState::Streaming);
    // The hide still comes due, but finds that a newer show has taken over and leaves the window
    // alone.
    ASSERT_TRUE(after(300ms, [&] { return log.contains("Skipping stale overlay hide"); }));
    EXPECT_FALSE(hidden());
    EXPECT_THAT(events.payloads("show-overlay"), ElementsAre("recording", "streaming"));
}

TEST_F(OverlayTest, AResultIsHiddenLaterUnlessANewDictationHasBegun) {
    const auto hides = [&] { return events.payloads("hide-overlay").size(); };
    overlay.show_overlay_state(OverlayState::Transcribing);
    overlay.show_result("first");
    // Two delays in a row: the result stays for 1800ms, then the hide begins, and 300ms later the
    // window is gone.
    ASSERT_TRUE(after(1800ms, [&] { return hides() == 1; }));
    ASSERT_TRUE(after(300ms, hidden));

    overlay.show_overlay_state(OverlayState::Transcribing);
    overlay.show_result("second");
    overlay.show_overlay_state(OverlayState::Recording);
    desktop.run();
    const int posted = desktop.posted;
    clock.advance(1800ms);
    // Waits until the delayed hide has really been posted. Only then does an unchanged count show
    // that it was dropped rather than late.
    ASSERT_TRUE(testing::eventually([&] { return desktop.posted > posted; }));
    desktop.run();
    EXPECT_EQ(hides(), 1);
    EXPECT_THAT(events.payloads("overlay-result"), ElementsAre("first", "second"));
}

TEST_F(OverlayTest, LevelsAreThinnedOutAndTheStyleNoneSilencesEverything) {
    for (float level = 0; level < 10; ++level) {
        overlay.emit_mic_level({&level, 1});
        clock.advance(10ms);
    }
    // Levels come every 10ms, and those at 0, 40 and 80ms get through. The ones 30ms after a sent
    // level are still held back.
    EXPECT_EQ(Json(events.payloads("mic-level")), Json::parse("[[0], [4], [8]]"));
    EXPECT_EQ(events.all().front().window, kOverlayWindow);

    events.clear();
    // Moves well past the thinning, so that a missing level can only be due to the style.
    clock.advance(1s);
    settings.set(&AppSettings::overlay_style, OverlayStyle::None);
    overlay.update_overlay_position();
    overlay.show_overlay_state(OverlayState::Recording);
    overlay.emit_recording_ready();
    overlay.emit_mic_level({});
    desktop.run();
    EXPECT_THAT(events.names(), IsEmpty());
    EXPECT_TRUE(hidden());
}

}  // namespace
}  // namespace quenlix
