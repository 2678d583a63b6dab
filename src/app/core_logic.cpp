/*
 * Builds the services of the interactive app and puts them into one `StateRegistry`, from which
 * later ones fetch the earlier ones by type. The order in `initialize_core_logic` is therefore the
 * dependency order. Where two services need each other, one side looks the other up at the time of
 * use and copes with its absence. Microphone levels and samples flow from the recorder through
 * callbacks to the overlay and the live preview, and shortcut events flow to `Dictation`, which is
 * created last.
 */
#include "app/core_logic.h"

#include "app/tray_setup.h"
#include "base/log.h"
#include "base/thread_pool.h"
#include "dictation/dictation.h"
#include "feedback/audio_feedback.h"
#include "feedback/overlay.h"
#include "feedback/tray.h"
#include "managers/active_model.h"
#include "managers/audio/audio_recording_manager.h"
#include "managers/history/history_manager.h"
#include "managers/model/download/model_downloader.h"
#include "managers/model/model_manager.h"
#include "managers/transcription/accelerators.h"
#include "managers/transcription/transcription_manager.h"
#include "paste_tx/input_simulator_state.h"
#include "paste_tx/text_delivery.h"
#include "platform/clipboard.h"
#include "platform/keyboard_state.h"
#include "post_process/post_processor.h"
#include "settings/settings_store.h"
#include "shell/app_paths.h"
#include "shell/app_windows.h"
#include "shell/autostart.h"
#include "shell/events.h"
#include "shortcut/shortcuts.h"

namespace quenlix {
namespace {

constexpr Logger kLog{"quenlix_lib"};

Result<void> create_model_manager(StateRegistry& state) {
    const auto& distribution = state.get<Distribution>();
    auto& events = state.get<Events>();
    // A failure leaves here before either the manager or the downloader is registered.
    ASSIGN_OR_RETURN(auto models, ModelManager::create(state.get<AppPaths>(), distribution, state.get<SettingsStore>(),
                                                       events, RunMode::Interactive));
    // `manage` hands ownership to the registry and gives back a reference, which the downloader
    // uses from then on. The downloader also gets the thread pool's stop token, so both see the
    // same request to stop.
    state.emplace<ModelDownloader>(state.manage(std::move(models)), distribution, events, system_clock(),
                                   state.get<ThreadPool>().stop_token());
    return {};
}

void create_transcription_manager(StateRegistry& state) {
    // The recording manager is created later than this, as its callbacks need the transcription
    // manager. So it is looked up on each call, and until it exists the answer is that nothing is
    // being recorded.
    const auto is_recording = [&state] {
        const auto* audio = state.find<AudioRecordingManager>();
        return audio != nullptr && audio->recording_active();
    };
    state.emplace<TranscriptionManager>(state.get<SettingsStore>(), state.get<ModelManager>(), state.get<Events>(),
                                        system_clock(), is_recording);
    state.emplace<ActiveModel>(state.get<ModelManager>(), state.get<TranscriptionManager>(), state.get<SettingsStore>(),
                               state.get<Events>());
}

void create_audio(StateRegistry& state) {
    auto& settings = state.get<SettingsStore>();
    const auto& paths = state.get<AppPaths>();
    // One audio host serves both the recorder and the feedback sounds, so it is owned by the
    // registry and not by either of them.
    const auto& host = state.manage(platform::create_audio_host());
    // The callbacks hold plain pointers to the overlay and the transcription manager. Both must be
    // registered before this and must outlive the recorder.
    const RecorderCallbacks callbacks{
        .level_callback = std::bind_front(&RecordingOverlay::emit_mic_level, &state.get<RecordingOverlay>()),
        .sample_sink = std::bind_front(&TranscriptionManager::feed_live_preview, &state.get<TranscriptionManager>()),
    };
    state.emplace<AudioRecordingManager>(AudioEnvironment{settings, state.get<Events>(), paths, system_clock(), host},
                                         state.manage(platform::create_output_mute()), callbacks);
    state.emplace<AudioFeedback>(settings, paths, host, state.get<ThreadPool>());
}

Result<void> create_history(StateRegistry& state) {
    ASSIGN_OR_RETURN(auto history, HistoryManager::open(state.get<AppPaths>(), state.get<SettingsStore>(),
                                                        state.get<Events>(), system_clock()));
    state.manage(std::move(history));
    return {};
}

Result<void> create_text_delivery(StateRegistry& state) {
    // Comes first because it can fail; then neither the input simulator state nor the text
    // delivery has been registered.
    ASSIGN_OR_RETURN(auto clipboard, platform::create_clipboard());
    // Receives the factory function itself, not its result: no simulator is created on this line.
    auto& input = state.emplace<InputSimulatorState>(platform::create_input_simulator);
    state.emplace<TextDelivery>(state.get<SettingsStore>(), input, state.manage(std::move(clipboard)), system_clock());
    return {};
}

void create_shortcuts(StateRegistry& state) {
    const auto handler = [&state](const std::string& binding_id, const std::string& shortcut, bool pressed) {
        // `Dictation` is created after the shortcuts and needs them, so it is looked up for each
        // event. An event that arrives earlier is logged and dropped.
        auto* const dictation = state.find<Dictation>();
        if (dictation == nullptr) return kLog.warn("TranscriptionCoordinator is not initialized");
        dictation->handle_shortcut_event(binding_id, shortcut, pressed);
    };
    state.emplace<Shortcuts>(state.get<SettingsStore>(), state.get<Events>(), handler);
}

void create_dictation(StateRegistry& state) {
    // The paste callback below captures the object in the registry, not this local name, so it
    // stays usable after the function returns, for as long as the registry keeps the object.
    auto& delivery = state.get<TextDelivery>();
    state.emplace<Dictation>(DictationServices{
        .settings = state.get<SettingsStore>(),
        .events = state.get<Events>(),
        .clock = system_clock(),
        .models = state.get<ModelManager>(),
        .transcription = state.get<TranscriptionManager>(),
        .audio = state.get<AudioRecordingManager>(),
        .history = state.get<HistoryManager>(),
        .post_processor = state.get<PostProcessor>(),
        .sounds = state.get<AudioFeedback>(),
        .tray = state.get<Tray>(),
        .overlay = state.get<RecordingOverlay>(),
        .keyboard = state.manage(platform::create_keyboard_state()),
        .paste_text = [&delivery](const std::string& text, const std::stop_token& stop) -> Result<PasteOutcome> {
            // If pasting fails, the error is returned at once and the script result is not taken.
            ASSIGN_OR_RETURN(const Delivery done, delivery.paste_text(text, stop));
            // Taken right after the paste, so that it is reported together with the delivery it
            // belongs to.
            return PasteOutcome{done, delivery.take_last_external_script_result()};
        },
        .set_cancel_shortcut_wanted = std::bind_front(&Shortcuts::set_cancel_shortcut_wanted, &state.get<Shortcuts>()),
    });
}

}  // namespace

// Keep each step behind the ones whose services it fetches. An error stops the sequence and is
// returned; services registered by then are not removed here.
Result<void> initialize_core_logic(StateRegistry& state) {
    RETURN_IF_ERROR(create_model_manager(state).context("Failed to initialize model manager"));
    create_transcription_manager(state);
    // Has to precede the overlay, which fetches the `InputSimulatorState` registered by this step.
    RETURN_IF_ERROR(create_text_delivery(state).context("Failed to initialize the clipboard"));
    // The object must exist before `create_audio` binds its level callback to it; its window is
    // only created further down.
    auto& overlay = state.emplace<RecordingOverlay>(state.get<platform::Desktop>(), state.get<AppWindows>(),
                                                    state.get<InputSimulatorState>(), state.get<SettingsStore>(),
                                                    state.get<Events>(), system_clock());
    create_audio(state);
    RETURN_IF_ERROR(create_history(state).context("Failed to initialize history manager"));
    // Needed by `create_dictation`, which fetches it from the registry.
    state.emplace<PostProcessor>(state.get<SettingsStore>(), state.get<Distribution>(), system_clock());
    init_native_backends();
    apply_accelerator_settings(state.get<SettingsStore>().get_settings());
    create_shortcuts(state);
    RETURN_IF_ERROR(create_tray(state));
    apply_autostart_setting(state.get<SettingsStore>().get_settings().autostart_enabled);
    // This reference was taken before many other services were added, so the registry must never
    // move an object that it holds.
    overlay.create_window();
    // Last, since it gathers services from nearly all the steps above. From here on the shortcut
    // handler finds a `Dictation` to pass events to.
    create_dictation(state);
    return {};
}

}  // namespace quenlix
