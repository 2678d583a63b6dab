#pragma once

#include <atomic>

#include <gmock/gmock.h>

#include "base/folder.h"
#include "dictation/dictation.h"
#include "dictation/dictation_events.h"
#include "feedback/audio_feedback.h"
#include "managers/audio/audio_recording_manager.h"
#include "managers/history/history_manager.h"
#include "managers/transcription/transcription_manager.h"
#include "post_process/post_processor.h"
#include "support/captured_log.h"
#include "support/eventually.h"
#include "support/fake_clock.h"
#include "support/loopback_server.h"
#include "support/scripted_audio.h"
#include "support/signals.h"
#include "support/test_models.h"
#include "support/vocalith/scripted_vocalith.h"

namespace quenlix::testing {

/// A tray and an overlay that write down what they have shown.
struct NotedIndicators final : TrayIndicator, OverlayIndicator {
    void set_tray_state(TrayState state) override { tray = state; }
    void show_overlay_state(OverlayState state) override {
        note(std::array{"recording", "streaming", "transcribing", "processing"}.at(static_cast<std::size_t>(state)));
    }
    void emit_recording_ready() override { note("ready"); }
    void show_stream_work(StreamWorkKind kind) override { note(fmt::format("working: {}", name_of(kind))); }
    void show_result(const std::string& text) override { note("result: " + text); }
    void hide_recording_overlay() override { note("hidden"); }

    void note(std::string what) { overlay.lock()->push_back(std::move(what)); }
    std::string overlay_now() const {
        const auto shown = overlay.lock();
        return shown->empty() ? "hidden" : shown->back();
    }

    std::atomic<TrayState> tray = TrayState::Idle;
    Guarded<std::vector<std::string>> overlay;
};

/// The keys as the system would report them.
struct FakeKeyboard final : platform::KeyboardState {
    std::optional<bool> is_any_key_down() override { return down.load(); }

    std::atomic<bool> down = false;
};

/// Holds a thread of the program at one spot, while the test does something else.
class Gate {
public:
    void pass() {
        reached_ = true;
        EXPECT_TRUE(eventually([this] { return open_.load(); }));
    }
    void await() const {
        ASSERT_TRUE(eventually([this] { return reached_.load(); }));
    }
    void open() { open_ = true; }

private:
    std::atomic<bool> reached_ = false;
    std::atomic<bool> open_ = false;
};

/// Of `DictationTest::hold_the_next_shortcut`.
enum class NextRecording {
    Begins,
    /// Since the microphone fails to open.
    NeverBegins,
};

/// The real managers, between a scripted microphone, engine and LLM and a paste that is only written down.
class DictationTest : public ::testing::Test {
protected:
    DictationTest() {
        events.use_typed_events<HistoryUpdatePayload>();
        native.streams = false;
        settings.update([&](AppSettings& record) {
            record.selected_model = "mine";
            record.vad_enabled = false;
            record.vad_backend = VadBackend::Spectral;
            record.shortcut_activation = ShortcutActivation::Toggle;
            record.post_process_provider_id = "custom";
            record.find_provider("custom")->base_url = llm.url();
        });
    }

    // A paste that still waits for a shortcut's release would hold the program's threads at their end.
    ~DictationTest() override {
        keyboard.down = false;
        clock.advance(1h);
    }

    ModelManager& start_models() {
        models.folder.write("models/mine.bin", "weights");
        return models.start();
    }

    void use_llm() {
        settings.update([](AppSettings& record) { record.post_process_models["custom"] = "model"; });
    }

    void toggle() { dictation.toggle_from_command_line(kTranscribeBindingId); }

    void wait_for_log(std::string_view text) {
        ASSERT_TRUE(eventually([&] { return log.contains(text); })) << text << " is not in\n" << log.text();
    }

    /// Waits for the recording, speaks into it, and waits until that has been heard.
    void speak() {
        ASSERT_TRUE(eventually([&] { return cancel_key_armed.load(); })) << log.text();
        ASSERT_TRUE(microphone.feed(sine(440, 0.3F, kSampleRate, kSampleRate)));
        ASSERT_TRUE(eventually([&] { return indicators.overlay_now() == "ready"; })) << log.text();
    }

    void record() {
        toggle();
        speak();
        toggle();
    }

    void wait_until_idle() {
        ASSERT_TRUE(eventually([&] { return indicators.tray == TrayState::Idle; })) << log.text();
    }

    void dictate() {
        record();
        wait_until_idle();
    }

    /// Dictates, and presses the shortcut for the next recording while the first is being transcribed. It is not
    /// released, and the next recording starts once the first is done; the first one's paste waits for the release.
    void hold_the_next_shortcut(NextRecording next = NextRecording::Begins) {
        const bool microphone_fails = next == NextRecording::NeverBegins;
        settings.set(&AppSettings::shortcut_activation, ShortcutActivation::PushToTalk);
        native.on_call = [this](std::string_view call) {
            if (call == "run") gate.pass();
            return VOCALITH_OK;
        };
        record();
        gate.await();
        if (microphone_fails) microphone.on_open = [] { return Result<void>(fail("unplugged")); };
        dictation.handle_shortcut_event(kTranscribeBindingId, "ctrl+shift+space", true);
        // The press goes through the coordinator's thread, and must be held before the paste looks.
        wait_for_log("Remembering press for 'transcribe': pipeline busy");
        gate.open();
        // A recording arms its cancel key; one that never began arms none.
        ASSERT_TRUE(eventually([&] { return (cancel_key_armed || microphone_fails) && clock.waiters() == 1; }))
            << log.text();
        ASSERT_THAT(pasted.copy(), ::testing::IsEmpty());
    }

    /// Moves the dictation's clock on, a poll of the paste's wait at a time, until the paste or the limit.
    Duration time_until_pasted(Duration limit) {
        Duration moved{};
        for (; pasted.copy().empty() && moved < limit; moved += 10ms) {
            const int waits = clock.waits_begun();
            clock.advance(10ms);
            EXPECT_TRUE(eventually([&] { return clock.waits_begun() > waits || !pasted.copy().empty(); }));
        }
        return moved;
    }

    std::vector<HistoryEntry> entries() const { return must(history->get_history_entries({}, {})).entries; }

    /// An entry is written beside the paste, and can be the later of the two.
    void wait_for_entries(std::size_t count) {
        ASSERT_TRUE(eventually([&] { return entries().size() == count; })) << log.text();
    }

    CapturedLog log;
    Gate gate;
    ScriptedVocalith native;
    TestModels models;
    TestSettings& settings = models.settings;
    RecordedEvents& events = models.events;
    const AppPaths paths{.resource_dir = bin_dir(), .app_data_dir = models.folder.path()};

    std::function<void(Reply&)> on_llm_request = [](Reply& reply) {
        reply.send(200, R"({"choices": [{"message": {"content": "Rewritten."}}]})");
    };
    LoopbackServer llm{[this](const ServedRequest&, Reply& reply) { on_llm_request(reply); }};

    ScriptedHost host;
    ScriptedDevice& microphone = host.add_microphone("Microphone");
    ScriptedDevice& loudspeaker = host.add_loudspeaker("Loudspeaker");
    FakeOutputMute output;
    NotedIndicators indicators;
    std::atomic<bool> cancel_key_armed = false;
    Guarded<std::vector<std::string>> pasted;
    std::function<Result<PasteOutcome>(const std::stop_token&)> on_paste = [](const auto&) { return PasteOutcome{}; };

    ModelManager& model_manager = start_models();
    /// The transcription manager's, which its waits for the engine go by.
    FakeClock engine_clock;
    TranscriptionManager transcription{settings, model_manager, events, engine_clock, [] { return false; }};
    AudioRecordingManager audio{{settings, events, paths, system_clock(), host},
                                output,
                                {.sample_sink = [this](auto samples) { transcription.feed_live_preview(samples); }}};
    std::unique_ptr<HistoryManager> history = must(HistoryManager::open(paths, settings, events, system_clock()));
    PostProcessor post_processor{settings, models.distribution, system_clock()};
    AudioFeedback sounds{settings, paths, host, pool};
    ThreadPool pool;
    /// The dictation's own, which only its shortcuts' timing and a paste's wait for their release go by.
    FakeClock clock;
    FakeKeyboard keyboard;
    Dictation dictation{{settings, events, clock, model_manager, transcription, audio, *history, post_processor, sounds,
                         indicators, indicators, keyboard,
                         [this](const std::string& text, const std::stop_token& stop) {
                             pasted.lock()->push_back(text);
                             return on_paste(stop);
                         },
                         [this](bool wanted) { cancel_key_armed = wanted; }}};
};

}  // namespace quenlix::testing
