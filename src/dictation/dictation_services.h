#pragma once

#include <functional>
#include <optional>
#include <stop_token>
#include <string>

#include "base/clock.h"
#include "base/result.h"
#include "feedback/indicators.h"
#include "paste_tx/delivery.h"
#include "platform/keyboard_state.h"

namespace quenlix {

class AudioFeedback;
class AudioRecordingManager;
class Events;
class HistoryManager;
class ModelManager;
class PostProcessor;
class SettingsStore;
class TranscriptionManager;

/// What a paste that did not fail has done.
struct PasteOutcome {
    Delivery delivery = Delivery::Done;
    /// A text of the external script's own, to show in place of the dictation.
    std::optional<std::string> script_result;
};

/// Everything that a dictation works with. All of it is safe to call from any thread.
struct DictationServices {
    const SettingsStore& settings;
    Events& events;
    const Clock& clock;
    ModelManager& models;
    TranscriptionManager& transcription;
    AudioRecordingManager& audio;
    HistoryManager& history;
    PostProcessor& post_processor;
    const AudioFeedback& sounds;
    TrayIndicator& tray;
    OverlayIndicator& overlay;
    /// Asked when a shortcut's release is late.
    platform::KeyboardState& keyboard;

    /// Blocks until the text is in the focused application, or has been offered to it long enough.
    std::function<Result<PasteOutcome>(const std::string& text, const std::stop_token& stop)> paste_text;

    /// The cancel key is ours only while a recording runs. Returns at once.
    std::function<void(bool wanted)> set_cancel_shortcut_wanted;
};

}  // namespace quenlix
