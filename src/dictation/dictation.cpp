/*
 * Ties shortcuts, the coordinator and the recording together. Events of the two dictation bindings
 * go to the coordinator, which judges them by the activation mode, and come back through start and
 * stop, where the matching action is run. Other bindings run their action at once. Cancelling
 * reaches both the recording and the coordinator.
 */
#include "dictation/dictation.h"

#include "dictation/dictation_log.h"
#include "managers/audio/audio_recording_manager.h"
#include "settings/settings_store.h"

namespace quenlix {
namespace {

constexpr Logger kHandlerLog{"quenlix_lib::shortcut::handler"};
constexpr Logger kCancelLog{"quenlix_lib::utils"};

constexpr char kTranscribePrompt[] = "QUENLIX_STYLE: ai\n<transcript>\n${output}\n</transcript>";

}  // namespace

Dictation::Dictation(DictationServices services)
    : services_(std::move(services)),
      coordinator_(*this, services_.clock),
      recording_(services_, coordinator_),
      actions_(create_actions()) {}

// The coordinator was given this object to call, so it is shut down before the recording is
// cancelled; otherwise a late start could follow the cancel.
Dictation::~Dictation() {
    coordinator_.shut_down();
    recording_.cancel();
}

ActionMap Dictation::create_actions() {
    return {
        {kTranscribeBindingId, std::make_shared<TranscribeAction>(recording_, RewriteRequest{kTranscribePrompt})},
        {kPostProcessBindingId, std::make_shared<TranscribeAction>(recording_, RewriteRequest{})},
        {kCancelBindingId, std::make_shared<CancelOperationAction>([this] { cancel_active_operation(); })},
        {"test", std::make_shared<TestAction>()},
    };
}

void Dictation::handle_shortcut_event(const std::string& binding_id, const std::string& shortcut, bool pressed) {
    if (binding_id == kTranscribeBindingId || binding_id == kPostProcessBindingId) {
        // Read anew for each event, so a changed mode or threshold counts from the next press or
        // release.
        const AppSettings settings = services_.settings.get_settings();
        return coordinator_.send_input({.binding_id = binding_id,
                                        .hotkey_string = shortcut,
                                        .is_pressed = pressed,
                                        .activation = settings.shortcut_activation,
                                        .hold_threshold = saturating_milliseconds(settings.hold_threshold_ms)});
    }
    // Has to come before the lookup below, as at() throws for an unknown id.
    if (!actions_.contains(binding_id)) {
        return kHandlerLog.warn("No action defined in ACTION_MAP for shortcut ID '{}'. Shortcut: '{}', Pressed: {}",
                                binding_id, shortcut, pressed);
    }
    // The cancel shortcut does nothing unless audio is being recorded, so it does not interrupt
    // the processing that follows.
    if (binding_id == kCancelBindingId && !services_.audio.recording_active()) return;

    const BindingAction& action = *actions_.at(binding_id);
    if (pressed) {
        action.start(binding_id, shortcut);
    } else {
        action.stop(binding_id, shortcut);
    }
}

void Dictation::toggle_from_command_line(const std::string& binding_id) {
    // The fields left out keep their defaults, a press in Toggle mode, so one launch starts a
    // dictation and the next stops it, whatever mode is set for the keys.
    coordinator_.send_input({.binding_id = binding_id, .hotkey_string = "CLI", .from_cli = true});
}

void Dictation::cancel_active_operation() {
    kCancelLog.info("Initiating operation cancellation...");
    // The recording is cancelled before the coordinator hears of it; one that begins in between is
    // caught by abandon.
    recording_.cancel();
    coordinator_.send_cancel();
    kCancelLog.info("Operation cancellation completed - returned to idle state");
}

bool Dictation::start(const std::string& binding_id, const std::string& hotkey_string) {
    if (!actions_.contains(binding_id)) {
        kCoordinatorLog.warn("No action in ACTION_MAP for '{}'", binding_id);
        return false;
    }
    actions_.at(binding_id)->start(binding_id, hotkey_string);
    // An action's start returns nothing, so whether recording began is read from the audio
    // manager.
    return services_.audio.recording_active();
}

void Dictation::stop(const std::string& binding_id, const std::string& hotkey_string) {
    // Relies on an earlier start having found the binding, as at() throws otherwise.
    actions_.at(binding_id)->stop(binding_id, hotkey_string);
}

void Dictation::abandon() {
    // After cancel_active_operation the recording is usually over already; this ends one whose
    // start was overtaken by the cancellation.
    if (services_.audio.recording_active()) recording_.cancel();
}

}  // namespace quenlix
