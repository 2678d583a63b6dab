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
    TranscriptionManager transcription{settings, model_manager, events, system_clock(), [] { return false; }};
    AudioRecordingManager audio{{settings, events, paths, system_clock(), host},
                                output,
                                {.sample_sink = [this](auto samples) { transcription.feed_live_preview(samples); }}};
    std::unique_ptr<HistoryManager> history = must(HistoryManager::open(paths, settings, events, system_clock()));
    PostProcessor post_processor{settings, models.distribution, system_clock()};
    AudioFeedback sounds{settings, paths, host, pool};
    ThreadPool pool;
    Dictation dictation{{settings, events, system_clock(), model_manager, transcription, audio, *history,
                         post_processor, sounds, indicators, indicators,
                         [this](const std::string& text, const std::stop_token& stop) {
                             pasted.lock()->push_back(text);
                             return on_paste(stop);
                         },
                         [this](bool wanted) { cancel_key_armed = wanted; }}};
};

}  // namespace quenlix::testing
